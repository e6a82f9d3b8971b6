#pragma once

#include <QtCore/QString>
#include <stdexcept>

namespace orvanta::common::preferences {

// The limits of one stored preference: keys of at most 80 characters, values
// of at most 8192, neither holding the character with code 0; values hold
// only characters that the XML export can write. Setters of
// preference holders check text values with checkValue, so that a value the
// store would refuse is refused where it is set.
class PreferenceLimits
{
public:
    static constexpr qsizetype kMaxKeyLength = 80;
    static constexpr qsizetype kMaxValueLength = 8192;

    // Throws std::invalid_argument for a value beyond the limits.
    static void checkValue(const QString& value)
    {
        if (value.size() > kMaxValueLength)
            throw std::invalid_argument(QStringLiteral("Preference value is longer than %1 characters (%2 characters)")
                                            .arg(kMaxValueLength)
                                            .arg(value.size())
                                            .toStdString());
        if (value.contains(QChar(0)))
            throw std::invalid_argument("Preference value contains the character with code 0");
        if (const qsizetype at = firstUnwritable(value); at >= 0)
            throw std::invalid_argument(QStringLiteral("Preference value contains the character U+%1, which cannot "
                                                       "be exported")
                                            .arg(QString::number(value.at(at).unicode(), 16).toUpper(), 4, QChar(u'0'))
                                            .toStdString());
    }

    // The position of the first character that XML 1.0 cannot hold (control
    // characters other than tab, line feed and carriage return, U+FFFE,
    // U+FFFF and unpaired surrogates), or -1.
    static qsizetype firstUnwritable(const QString& value)
    {
        for (qsizetype i = 0; i < value.size(); ++i) {
            const char16_t c = value.at(i).unicode();
            if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
                return i;
            if (c == 0xFFFE || c == 0xFFFF)
                return i;
            if (QChar::isHighSurrogate(c)) {
                if (i + 1 < value.size() && QChar::isLowSurrogate(value.at(i + 1).unicode())) {
                    ++i;
                    continue;
                }
                return i;
            }
            if (QChar::isLowSurrogate(c))
                return i;
        }
        return -1;
    }
};

} // namespace orvanta::common::preferences
