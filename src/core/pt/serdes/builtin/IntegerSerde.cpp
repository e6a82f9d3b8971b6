/*
 * Turns decimal text into an integer of a chosen type by checking the sign and digits, reading a
 * 64-bit magnitude and testing it against the type's range before the sign is applied.
 */
#include "pt/serdes/builtin/IntegerSerde.h"

#include <charconv>

namespace orvanta::pt::serdes::builtin::integer_codec {

namespace {

[[noreturn]] void fail(const QString& text, const char* why = nullptr)
{
    std::string message = "For input string: \"" + text.toStdString() + "\"";
    if (why)
        message += std::string(" (") + why + ")";
    throw std::invalid_argument(message);
}

} // namespace

template <typename T> T parse(const QString& text)
{
    const std::string s = text.toStdString();
    size_t pos = 0;
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        pos = 1;
    }
    if (negative && std::is_unsigned_v<T>)
        fail(text, "Illegal leading minus sign on unsigned string");
    if (pos == s.size())
        fail(text);
    // Stops spaces, letters and a second sign here, so a failure of from_chars() below can only
    // mean more than 64 bits.
    for (size_t i = pos; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9')
            fail(text);
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(s.data() + pos, s.data() + s.size(), magnitude);
    if (ec != std::errc() || end != s.data() + s.size())
        fail(text, std::is_unsigned_v<T> ? "exceeds range of unsigned" : nullptr);
    if constexpr (std::is_unsigned_v<T>) {
        if (magnitude > std::numeric_limits<T>::max())
            fail(text, "exceeds range of unsigned");
        return T(magnitude);
    } else {
        using U = std::make_unsigned_t<T>;
        // The negative side reaches one further: for 32 bits 2147483648 against 2147483647.
        const std::uint64_t limit = negative ? std::uint64_t(U(std::numeric_limits<T>::max()) + 1u)
                                             : std::uint64_t(std::numeric_limits<T>::max());
        if (magnitude > limit)
            fail(text);
        // Negated as unsigned because the lowest value has no positive twin: for "-2147483648", 0
        // - 0x80000000 wraps to 0x80000000, which casts to the minimum.
        const U bits = negative ? U(U(0) - U(magnitude)) : U(magnitude);
        return static_cast<T>(bits);
    }
}

// The template body is visible only here, so each type used elsewhere needs its own line.
template std::int32_t parse<std::int32_t>(const QString&);
template std::int64_t parse<std::int64_t>(const QString&);
template std::uint32_t parse<std::uint32_t>(const QString&);
template std::uint64_t parse<std::uint64_t>(const QString&);

} // namespace orvanta::pt::serdes::builtin::integer_codec
