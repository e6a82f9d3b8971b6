#pragma once

#include <QtCore/QString>

#include <stdexcept>

namespace orvanta::common::preferences {

// The limits of one stored preference: keys of at most 80 characters, values
// of at most 8192, neither holding the character with code 0. Setters of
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
    }
};

} // namespace orvanta::common::preferences
