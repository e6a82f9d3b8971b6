#pragma once

#include "logic/strings/ResultingStringState.h"

#include <QtCore/QString>

namespace orvanta::logic::strings {

// Word-wise editing over a text and a caret (UTF-16 positions, 0..length).
// Pure functions: no state, arguments unchanged.
class StringManipulator
{
public:
    enum class Direction { NEXT, PREVIOUS };
    enum class LetterCase { UPPER, LOWER, CAPITALIZED };

    static int step(Direction direction) { return direction == Direction::NEXT ? 1 : -1; }

    // NEXT: just after the end of the next word; PREVIOUS: the start of the previous word.
    static int getNextWordBoundary(int caretPosition, const QString& text, Direction direction);
    // Removes from the caret to the word boundary in the direction.
    static ResultingStringState deleteUntilWordBoundary(int caretPosition, const QString& text, Direction direction);
    // Changes the case of the word part from the caret (after skipping
    // whitespace) to the end of that word; the caret goes to the word's end.
    static ResultingStringState setWordCase(const QString& text, int caretPosition, LetterCase letterCase);
};

} // namespace orvanta::logic::strings
