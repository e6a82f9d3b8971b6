#pragma once

#include "logic/formatter/casechanger/Word.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace orvanta::logic::formatter::casechanger {

// The words of a text, joined again with single spaces by toString().
class Title
{
public:
    explicit Title(const QString& text);

    const QList<Word>& getWords() const { return m_words; }
    QList<Word>& words() { return m_words; }

    QString toString() const;

private:
    QList<Word> m_words;
};

} // namespace orvanta::logic::formatter::casechanger
