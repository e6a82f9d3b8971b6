/*
 * Looks up source texts marked with a leading percent sign; for others the null string tells Qt
 * that there is no translation here.
 */
#include "common/localization/LocalizationTranslator.h"

#include "common/localization/Localization.h"

namespace orvanta::common::localization {

QString LocalizationTranslator::translate(const char*, const char* sourceText, const char*, int) const
{
    if (sourceText == nullptr || sourceText[0] != '%') {
        return {};
    }
    return Localization::langList(QString::fromUtf8(sourceText + 1), {});
}

} // namespace orvanta::common::localization
