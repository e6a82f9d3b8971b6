#pragma once

#include <QtCore/QString>

namespace orvanta::logic::strings {

// The outcome of a word operation: the complete new text and the caret in it.
struct ResultingStringState
{
    int caretPosition = 0;
    QString text;

    bool operator==(const ResultingStringState&) const = default;
};

} // namespace orvanta::logic::strings
