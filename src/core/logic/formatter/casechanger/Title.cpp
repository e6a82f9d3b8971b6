#include "logic/formatter/casechanger/Title.h"

#include "logic/formatter/casechanger/TitleParser.h"

namespace orvanta::logic::formatter::casechanger {

Title::Title(const QString& text)
    : m_words(TitleParser().parse(text))
{ }

QString Title::toString() const
{
    QStringList parts;
    parts.reserve(m_words.size());
    for (const Word& word : m_words) {
        parts.append(word.toString());
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace orvanta::logic::formatter::casechanger
