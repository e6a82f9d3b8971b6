/*
 * Turns a text into a schema type, and throws when no constant matches.
 */
#include "model/dto/SchemaTypeDTO.h"

#include <stdexcept>

namespace orvanta::pt::model {

SchemaTypeDTO schemaTypeDTOFromValue(const std::optional<QString>& text)
{
    if (text) {
        if (const auto value = orvanta::model::support::enumFromName<SchemaTypeDTO>(*text))
            return *value;
    }
    // An absent text is reported as 'null', the same message as for the literal text null.
    const QString message
        = QStringLiteral("Unexpected value '") + text.value_or(QStringLiteral("null")) + QLatin1Char('\'');
    throw std::invalid_argument(message.toStdString());
}

} // namespace orvanta::pt::model
