#include "logic/formatter/casechanger/TitleParser.h"

#include "logic/strings/VeCharacters.h"

namespace orvanta::logic::formatter::casechanger {

QList<bool> TitleParser::determineProtectedChars(const QString& text)
{
    QList<bool> isProtected(text.size(), false);
    int braceLevel = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('{')) {
            ++braceLevel;
        } else if (c == QLatin1Char('}')) {
            --braceLevel;
        } else {
            isProtected[i] = braceLevel > 0;
        }
    }
    return isProtected;
}

QList<Word> TitleParser::parse(const QString& text)
{
    const QList<bool> isProtected = determineProtectedChars(text);
    m_wordStart = -1;
    m_buffer.clear();
    QList<Word> words;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (strings::VeCharacters::isWhitespace(c)) {
            createWord(isProtected, words);
        } else {
            if (m_wordStart == -1) {
                m_wordStart = i;
            }
            m_buffer.append(c);
        }
    }
    createWord(isProtected, words);
    return words;
}

void TitleParser::createWord(const QList<bool>& isProtected, QList<Word>& words)
{
    if (m_buffer.isEmpty()) {
        return;
    }
    words.append(Word(m_buffer, isProtected.mid(m_wordStart, m_buffer.size())));
    m_wordStart = -1;
    m_buffer.clear();
}

} // namespace orvanta::logic::formatter::casechanger
