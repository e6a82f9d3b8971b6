/*
 * Tests a key/value row against a search text and builds its copied line, both through one helper
 * so that an absent text reads the same in each.
 */
#include "widgets/controls/table/KeyValueRowFilter.h"

namespace orvanta::widgets::controls::table {

namespace {

QString orNull(const std::optional<QString>& text)
{
    return text.value_or(QStringLiteral("null"));
}

} // namespace

// Key "Host" with an absent value is searched as "hostnull", so the filter "TN" matches across the
// join.
bool KeyValueRowFilter::matches(
    const std::optional<QString>& key, const std::optional<QString>& value, const QString& filter)
{
    if (filter.isEmpty()) {
        return true;
    }
    // QString's case mapping is the locale-independent Unicode one.
    return (orNull(key) + orNull(value)).toLower().contains(filter.toLower());
}

QString KeyValueRowFilter::copyLine(const std::optional<QString>& key, const std::optional<QString>& value)
{
    return orNull(key) + QStringLiteral(" = ") + orNull(value);
}

} // namespace orvanta::widgets::controls::table
