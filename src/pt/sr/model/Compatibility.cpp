/*
 * Converts compatibility levels to and from their text through one table, which the lookups in
 * both directions and the list of values share. A level missing from the table would have an empty
 * text, could not be parsed and would not be listed.
 */
#include "pt/sr/model/Compatibility.h"

#include <stdexcept>
#include <utility>

namespace orvanta::pt::sr::model {

namespace {

// The order here is the order compatibilityValues returns.
constexpr std::pair<Compatibility, const char*> kValues[] = {
    {Compatibility::BACKWARD, "BACKWARD"},
    {Compatibility::BACKWARD_TRANSITIVE, "BACKWARD_TRANSITIVE"},
    {Compatibility::FORWARD, "FORWARD"},
    {Compatibility::FORWARD_TRANSITIVE, "FORWARD_TRANSITIVE"},
    {Compatibility::FULL, "FULL"},
    {Compatibility::FULL_TRANSITIVE, "FULL_TRANSITIVE"},
    {Compatibility::NONE, "NONE"},
};

} // namespace

QString getValue(Compatibility value)
{
    for (const auto& [constant, name] : kValues) {
        if (constant == value)
            return QString::fromLatin1(name);
    }
    return {};
}

QString toString(Compatibility value)
{
    return getValue(value);
}

Compatibility compatibilityFromValue(const std::optional<QString>& text)
{
    if (text) {
        for (const auto& [constant, name] : kValues) {
            // The match is exact and case-sensitive: "FULL" is found, while "full" ends in the
            // exception.
            if (*text == QLatin1String(name))
                return constant;
        }
    }
    // An absent text is refused as well and appears as 'null' in the error.
    const QString shown = text ? *text : QStringLiteral("null");
    throw std::invalid_argument("Unexpected value '" + shown.toStdString() + "'");
}

QList<Compatibility> compatibilityValues()
{
    QList<Compatibility> values;
    for (const auto& entry : kValues)
        values.append(entry.first);
    return values;
}

} // namespace orvanta::pt::sr::model
