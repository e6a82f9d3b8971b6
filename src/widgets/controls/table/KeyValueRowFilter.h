#pragma once

#include <QtCore/QString>
#include <optional>

namespace orvanta::widgets::controls::table {

// The row filter and the copied line of key/value tables.
class KeyValueRowFilter
{
public:
    // True when the key text directly followed by the value text (an absent
    // one reading "null"), lower-cased, contains the lower-cased filter. The
    // filter is taken as it is, blanks included; an empty one passes all.
    static bool matches(const std::optional<QString>& key, const std::optional<QString>& value, const QString& filter);
    // "key = value", an absent text reading "null"; no line break.
    static QString copyLine(const std::optional<QString>& key, const std::optional<QString>& value);
};

} // namespace orvanta::widgets::controls::table
