#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <optional>

namespace orvanta::common::util {

// Text tests, shortening and clean-up. Lengths count UTF-16 code units.
class VeStringUtils
{
public:
    // A null QString stands for an absent text.
    static bool isBlank(const QString& text);
    static bool isNotBlank(const QString& text) { return !isBlank(text); }
    static bool isNullOrEmpty(const QString& text) { return text.isEmpty(); }
    static QByteArray getsBytesOrEmpty(const QString& text);
    // An optional minus and ASCII digits only, within range; else none.
    static std::optional<qint32> safeIntOrNull(const QString& text);
    static std::optional<qint64> safeLongOrNull(const QString& text);
    static QString capitalizeFirst(const QString& text);
    // Scheme http or https (any case) after trimming; nothing else is checked.
    static bool isValidHttpUrl(const QString& text);
    // At most max characters: the first max-3 and "..." when longer.
    static QString limitStringLength(const QString& text, int max);
    static QString removeNewlinesAndDuplicateWhitespace(const QString& text, int max);
    // Removes every line feed with a carriage return right before it.
    static QString removeNewlines(const QString& text);
    // Removes every line of whitespace only, with its line break.
    static QString removeEmptyLines(const QString& text);
    // Puts the escape character before itself and every special character.
    static QString quote(const QString& text, const QString& specialCharacters, QChar escape);
    // 1500 gives "1.5k", 1000000 gives "1M".
    static QString abbreviateNumber(qint64 value);
    // Trims blanks and control characters (code points up to U+0020) from both ends.
    static QString trimControl(const QString& text);
};

} // namespace orvanta::common::util
