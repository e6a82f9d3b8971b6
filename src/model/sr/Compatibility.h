#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::sr::model {

// A compatibility level of the registry; each constant's JSON value equals its name.
enum class Compatibility {
    BACKWARD,
    BACKWARD_TRANSITIVE,
    FORWARD,
    FORWARD_TRANSITIVE,
    FULL,
    FULL_TRANSITIVE,
    NONE,
};

// The JSON value of a constant; also its text form.
QString getValue(Compatibility value);
QString toString(Compatibility value);

// The constant whose JSON value equals the text exactly; otherwise
// std::invalid_argument "Unexpected value '<text>'" ("null" for an absent text).
Compatibility compatibilityFromValue(const std::optional<QString>& text);

// Every constant in declaration order.
QList<Compatibility> compatibilityValues();

} // namespace orvanta::pt::sr::model
