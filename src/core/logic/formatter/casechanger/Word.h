#pragma once

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

namespace orvanta::logic::formatter::casechanger {

// One word of a text: its UTF-16 code units and, per unit, whether a case
// operation may change it. The operations change the word in place.
class Word
{
public:
    // Throws std::invalid_argument when the two lists differ in length.
    Word(QList<char16_t> chars, QList<bool> protectedChars);

    // The characters after which toUpperFirstIgnoreHyphen starts a capital.
    static const QSet<char16_t>& DASHES();

    void toLowerCase();
    void toUpperCase();
    // Upper case at the start and after a dash, lower case elsewhere.
    void toUpperFirstIgnoreHyphen();

    QString toString() const;

private:
    QList<char16_t> m_chars;
    QList<bool> m_protectedChars;
};

} // namespace orvanta::logic::formatter::casechanger
