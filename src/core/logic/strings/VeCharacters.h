#pragma once

#include <QtCore/QChar>

namespace orvanta::logic::strings {

// Character classes shared by the word editing and the case formatters.
class VeCharacters
{
public:
    // U+0009..U+000D, U+001C..U+001F and the Unicode space, line and
    // paragraph separators other than the no-break spaces U+00A0, U+2007, U+202F.
    static bool isWhitespace(char16_t c)
    {
        if ((c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F)) {
            return true;
        }
        if (c == 0x00A0 || c == 0x2007 || c == 0x202F) {
            return false;
        }
        const QChar::Category category = QChar(c).category();
        return category == QChar::Separator_Space || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph;
    }

    // The simple one-to-one mappings of one UTF-16 code unit, the same for
    // every locale; a unit without such a form (or a surrogate) stays.
    static char16_t toUpper(char16_t c) { return map(c, QChar::toUpper(char32_t(c))); }
    static char16_t toLower(char16_t c) { return map(c, QChar::toLower(char32_t(c))); }

private:
    static char16_t map(char16_t original, char32_t mapped)
    {
        if (QChar::isSurrogate(original) || mapped > 0xFFFF) {
            return original;
        }
        return char16_t(mapped);
    }
};

} // namespace orvanta::logic::strings
