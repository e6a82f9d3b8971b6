#pragma once

#include <string>

namespace orvanta::pt::util {

// A decimal text such as "-12.50e3" taken apart: its sign, its unscaled
// digits without leading zeros ("0" for zero, which is never negative) and
// its scale (digits after the point, less the exponent).
struct DecimalParts
{
    bool negative = false;
    std::string digits;
    long long scale = 0;
};

// Throws std::invalid_argument for anything but an optional sign, digits
// with at most one point, and an optional exponent.
DecimalParts splitDecimal(const std::string& text);

} // namespace orvanta::pt::util
