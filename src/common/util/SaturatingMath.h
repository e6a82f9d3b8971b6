#pragma once

#include <cstdint>
#include <limits>

namespace orvanta::common::util {

// value * factor, held at the int64 limits instead of overflowing.
inline std::int64_t saturatingMultiply(std::int64_t value, std::int64_t factor)
{
    std::int64_t result = 0;
    if (__builtin_mul_overflow(value, factor, &result))
        return (value < 0) != (factor < 0) ? std::numeric_limits<std::int64_t>::min()
                                           : std::numeric_limits<std::int64_t>::max();
    return result;
}

} // namespace orvanta::common::util
