#pragma once

#include "logic/formatter/casechanger/Word.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace orvanta::logic::formatter::casechanger {

// Splits a text into words (runs of non-whitespace); characters inside
// braces are protected from case changes, the braces themselves are not.
class TitleParser
{
public:
    QList<Word> parse(const QString& text);

    static QList<bool> determineProtectedChars(const QString& text);

private:
    void createWord(const QList<bool>& isProtected, QList<Word>& words);

    qsizetype m_wordStart = -1;
    QList<char16_t> m_buffer;
};

} // namespace orvanta::logic::formatter::casechanger
