/*
 * Splits the stringized constant list into trimmed names; a name's position in m_names serves as
 * the constant's numeric value.
 */
#include "model/support/EnumNames.h"

namespace orvanta::model::support {

EnumNames::EnumNames(const char* commaSeparatedNames)
{
    const QStringList parts = QString::fromLatin1(commaSeparatedNames).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            m_names.append(trimmed);
    }
}

} // namespace orvanta::model::support
