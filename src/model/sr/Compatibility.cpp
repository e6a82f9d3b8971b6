/*
 * Ties each compatibility level to its JSON text through one table, which the conversions in both
 * directions and the list of levels share.
 */
#include "model/sr/Compatibility.h"

#include "model/sr/EnumNames.h"

#include <utility>

namespace orvanta::pt::sr::model {

namespace {

// A new constant needs a row here: without it getValue returns an empty string,
// compatibilityFromValue throws for its text, and compatibilityValues omits it.
constexpr std::pair<Compatibility, const char*> kValues[] = {
    { Compatibility::BACKWARD, "BACKWARD" },
    { Compatibility::BACKWARD_TRANSITIVE, "BACKWARD_TRANSITIVE" },
    { Compatibility::FORWARD, "FORWARD" },
    { Compatibility::FORWARD_TRANSITIVE, "FORWARD_TRANSITIVE" },
    { Compatibility::FULL, "FULL" },
    { Compatibility::FULL_TRANSITIVE, "FULL_TRANSITIVE" },
    { Compatibility::NONE, "NONE" },
};

} // namespace

QString getValue(Compatibility value)
{
    return enum_names::nameOf(kValues, value);
}

QString toString(Compatibility value)
{
    return getValue(value);
}

// Case counts: "FULL" is found, "full" throws.
Compatibility compatibilityFromValue(const std::optional<QString>& text)
{
    return enum_names::fromName(kValues, text);
}

QList<Compatibility> compatibilityValues()
{
    return enum_names::constants(kValues);
}

} // namespace orvanta::pt::sr::model
