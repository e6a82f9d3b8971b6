/*
 * Takes a decimal text apart in one pass from left to right: sign, digits with the point, then
 * exponent, with leading zeros dropped at the end.
 */
#include "pt/util/DecimalText.h"

#include <charconv>
#include <stdexcept>

namespace orvanta::pt::util {

DecimalParts splitDecimal(const std::string& text)
{
    DecimalParts parts;
    size_t pos = 0;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        parts.negative = text[pos++] == '-';
    bool fraction = false;
    for (; pos < text.size() && text[pos] != 'e' && text[pos] != 'E'; ++pos) {
        if (text[pos] == '.') {
            if (fraction)
                throw std::invalid_argument("Character array contains more than one decimal point.");
            fraction = true;
            continue;
        }
        if (text[pos] < '0' || text[pos] > '9')
            throw std::invalid_argument("Character " + std::string(1, text[pos])
                + " is neither a decimal digit number, decimal point, nor \"e\" notation exponential mark.");
        parts.digits += text[pos];
        if (fraction)
            ++parts.scale;
    }
    if (parts.digits.empty())
        throw std::invalid_argument("No digits found.");
    if (pos < text.size()) {
        long long exponent = 0;
        const char* begin = text.c_str() + pos + 1;
        const char* end = text.c_str() + text.size();
        // std::from_chars accepts a leading minus but no plus, so the plus of "1e+5" is stepped
        // over here.
        if (begin < end && *begin == '+')
            ++begin;
        const auto [last, ec] = std::from_chars(begin, end, exponent);
        if (ec != std::errc() || last != end || begin == end)
            throw std::invalid_argument("Exponent overflow or invalid exponent.");
        // "-12.50e3" has digits 1250 and scale 2, and the exponent turns the scale into 2 - 3 =
        // -1.
        parts.scale -= exponent;
    }
    // Dropping leading zeros leaves the scale alone: "0.05" becomes digits "5" with scale 2, and
    // "0.00" becomes "0" with scale 2.
    const size_t nonZero = parts.digits.find_first_not_of('0');
    parts.digits = nonZero == std::string::npos ? "0" : parts.digits.substr(nonZero);
    if (parts.digits == "0")
        parts.negative = false;
    return parts;
}

} // namespace orvanta::pt::util
