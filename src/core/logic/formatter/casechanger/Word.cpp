#include "logic/formatter/casechanger/Word.h"

#include "logic/strings/VeCharacters.h"

#include <stdexcept>

namespace orvanta::logic::formatter::casechanger {

using strings::VeCharacters;

Word::Word(QList<char16_t> chars, QList<bool> protectedChars)
    : m_chars(std::move(chars))
    , m_protectedChars(std::move(protectedChars))
{
    if (m_chars.size() != m_protectedChars.size()) {
        throw std::invalid_argument("the chars and the protectedChars array must be of same length");
    }
}

const QSet<char16_t>& Word::DASHES()
{
    static const QSet<char16_t> dashes { 0x002D, 0x007E, 0x058A, 0x05BE, 0x1400, 0x2010, 0x2011, 0x2012, 0x2013, 0x2014,
        0x2015, 0x2053, 0x207B, 0x208B, 0x2212, 0x2E17, 0x2E3A, 0x2E3B, 0x301C, 0x3030, 0x30A0, 0xFE31, 0xFE32, 0xFE58,
        0xFE63, 0xFF0D };
    return dashes;
}

void Word::toLowerCase()
{
    for (qsizetype i = 0; i < m_chars.size(); ++i) {
        if (!m_protectedChars.at(i)) {
            m_chars[i] = VeCharacters::toLower(m_chars.at(i));
        }
    }
}

void Word::toUpperCase()
{
    for (qsizetype i = 0; i < m_chars.size(); ++i) {
        if (!m_protectedChars.at(i)) {
            m_chars[i] = VeCharacters::toUpper(m_chars.at(i));
        }
    }
}

void Word::toUpperFirstIgnoreHyphen()
{
    for (qsizetype i = 0; i < m_chars.size(); ++i) {
        if (m_protectedChars.at(i)) {
            continue;
        }
        const bool startsCapital = i == 0 || DASHES().contains(m_chars.at(i - 1));
        m_chars[i] = startsCapital ? VeCharacters::toUpper(m_chars.at(i)) : VeCharacters::toLower(m_chars.at(i));
    }
}

QString Word::toString() const
{
    QString text;
    text.reserve(m_chars.size());
    for (char16_t c : m_chars) {
        text.append(QChar(c));
    }
    return text;
}

} // namespace orvanta::logic::formatter::casechanger
