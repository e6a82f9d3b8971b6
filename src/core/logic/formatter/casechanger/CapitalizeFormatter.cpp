#include "logic/formatter/casechanger/CapitalizeFormatter.h"

#include "logic/formatter/casechanger/Title.h"

namespace orvanta::logic::formatter::casechanger {

QString CapitalizeFormatter::format(const QString& text) const
{
    Title title(text);
    for (Word& word : title.words()) {
        word.toUpperFirstIgnoreHyphen();
    }
    return title.toString();
}

} // namespace orvanta::logic::formatter::casechanger
