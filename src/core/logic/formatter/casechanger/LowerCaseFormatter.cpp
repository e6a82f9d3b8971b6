#include "logic/formatter/casechanger/LowerCaseFormatter.h"

#include "logic/formatter/casechanger/Title.h"

namespace orvanta::logic::formatter::casechanger {

QString LowerCaseFormatter::format(const QString& text) const
{
    Title title(text);
    for (Word& word : title.words()) {
        word.toLowerCase();
    }
    return title.toString();
}

} // namespace orvanta::logic::formatter::casechanger
