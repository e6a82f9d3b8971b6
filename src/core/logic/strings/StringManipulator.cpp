/*
 * Scans for whitespace to find word boundaries, then builds a new text by cutting or recasing the
 * span beside the caret. Deletion and case change both take their span from getNextWordBoundary,
 * so they agree on what a word is. Carets outside the text are clamped first, which keeps the
 * indexes valid.
 */
#include "logic/strings/StringManipulator.h"

#include "logic/formatter/casechanger/CapitalizeFormatter.h"
#include "logic/formatter/casechanger/LowerCaseFormatter.h"
#include "logic/formatter/casechanger/UpperCaseFormatter.h"
#include "logic/strings/VeCharacters.h"

#include <algorithm>

namespace orvanta::logic::strings {

namespace {

bool whitespaceAt(const QString& text, int index)
{
    return VeCharacters::isWhitespace(text.at(index).unicode());
}

int clampCaret(int caret, const QString& text)
{
    return std::clamp(caret, 0, int(text.size()));
}

} // namespace

int StringManipulator::getNextWordBoundary(int caretPosition, const QString& text, Direction direction)
{
    int i = clampCaret(caretPosition, text);
    const int n = int(text.size());
    // Whitespace next to the caret is crossed before the word itself. In "ab  cd", NEXT from 2
    // gives 6 and PREVIOUS from 4 gives 0.
    if (direction == Direction::NEXT) {
        while (i < n && whitespaceAt(text, i)) {
            ++i;
        }
        while (i < n && !whitespaceAt(text, i)) {
            ++i;
        }
    } else {
        while (i >= 1 && whitespaceAt(text, i - 1)) {
            --i;
        }
        while (i >= 1 && !whitespaceAt(text, i - 1)) {
            --i;
        }
    }
    return i;
}

ResultingStringState StringManipulator::deleteUntilWordBoundary(
    int caretPosition, const QString& text, Direction direction)
{
    const int caret = clampCaret(caretPosition, text);
    const int boundary = getNextWordBoundary(caret, text, direction);
    // Text removed after the caret leaves it in place; text removed before it pulls it back to the
    // boundary.
    if (direction == Direction::NEXT) {
        return { caret, text.left(caret) + text.mid(boundary) };
    }
    return { boundary, text.left(boundary) + text.mid(caret) };
}

ResultingStringState StringManipulator::setWordCase(const QString& text, int caretPosition, LetterCase letterCase)
{
    int start = clampCaret(caretPosition, text);
    const int end = getNextWordBoundary(start, text, Direction::NEXT);
    // Bounded by end, so a tail of pure whitespace yields an empty part.
    while (start < end && whitespaceAt(text, start)) {
        ++start;
    }
    const QString part = text.mid(start, end - start);
    QString formatted;
    switch (letterCase) {
    case LetterCase::UPPER:
        formatted = formatter::casechanger::UpperCaseFormatter().format(part);
        break;
    case LetterCase::LOWER:
        formatted = formatter::casechanger::LowerCaseFormatter().format(part);
        break;
    case LetterCase::CAPITALIZED:
        formatted = formatter::casechanger::CapitalizeFormatter().format(part);
        break;
    }
    // The boundary was measured before formatting, so it marks the word's end only if the
    // formatter keeps the length.
    return { end, text.left(start) + formatted + text.mid(end) };
}

} // namespace orvanta::logic::strings
