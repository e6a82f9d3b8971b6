#include "logic/formatter/casechanger/UpperCaseFormatter.h"

#include "logic/formatter/casechanger/Title.h"

namespace orvanta::logic::formatter::casechanger {

QString UpperCaseFormatter::format(const QString& text) const
{
    Title title(text);
    for (Word& word : title.words()) {
        word.toUpperCase();
    }
    return title.toString();
}

} // namespace orvanta::logic::formatter::casechanger
