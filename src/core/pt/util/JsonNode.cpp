/*
 * Reads JSON text into a tree of JsonNode values and writes such a tree back as compact JSON,
 * keeping digits of numbers that a double would lose. parse drives a Builder through nlohmann's
 * SAX events; the Builder stacks the open containers and fills them with nodes made by the
 * factories. When exact decimals are wanted and a number lies beyond a double, a second pass reads
 * a copy of the text in which such numbers are 0 and puts their own texts back by position. The
 * factories settle the text of a number, so dumpTo just copies it.
 */
#include "pt/util/JsonNode.h"

#include "common/json/JsonStringWriter.h"
#include "pt/util/DecimalText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace orvanta::pt::util {

namespace {

// Tells by notation, not by value: "1.0" and "1e3" count as non-integers although their values are
// whole.
bool isIntegerText(const std::string& text)
{
    return text.find_first_of(".eE") == std::string::npos;
}

// Builds a JsonNode tree from parser events, keeping number texts.
class Builder : public nlohmann::json_sax<nlohmann::json>
{
public:
    // overflowed: the texts of numbers (by their place among all numbers)
    // that the text to parse holds as 0, since a double cannot hold them.
    Builder(bool exactDecimals, int maxDepth, std::map<size_t, std::string> overflowed = {})
        : m_exactDecimals(exactDecimals)
        , m_maxDepth(maxDepth)
        , m_overflowed(std::move(overflowed))
    { }

    bool null() override { return add(JsonNode::null()); }
    bool boolean(bool value) override { return add(JsonNode::boolean(value)); }
    bool number_integer(number_integer_t value) override
    {
        // Each of the three number events must call takeOverflowed exactly once, since the call
        // also advances the count by which replaced numbers are found.
        if (const auto original = takeOverflowed())
            return add(JsonNode::decimal(*original));
        return add(JsonNode::integer(value));
    }
    bool number_unsigned(number_unsigned_t value) override
    {
        if (const auto original = takeOverflowed())
            return add(JsonNode::decimal(*original));
        // nlohmann reports integers without a minus sign here. Going through the text sorts out
        // the range: 5 becomes an INT, while 9223372036854775808 does not fit a signed 64-bit
        // value and becomes a BIG_INTEGER.
        return add(JsonNode::numberFromText(std::to_string(value)));
    }
    bool number_float(number_float_t, const string_t& text) override
    {
        if (const auto original = takeOverflowed())
            return add(JsonNode::decimal(*original));
        // The parser also sends integers too large for 64 bits to this event. Their text has no
        // point or exponent, so they keep all their digits as a BIG_INTEGER instead of being
        // rounded to a double.
        if (isIntegerText(text))
            return add(JsonNode::numberFromText(text));
        return add(m_exactDecimals ? JsonNode::decimal(text) : JsonNode::numberFromText(text));
    }
    bool string(string_t& value) override { return add(JsonNode::string(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(JsonNode::object()); }
    bool key(string_t& value) override
    {
        // The key is held until its value is complete, which for a nested container is not before
        // close().
        m_keys.back() = value;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(JsonNode::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override
    {
        m_error = e.what();
        // The id is kept beside the message so that parse can tell a number overflow, which it can
        // recover from, from a syntax error.
        m_errorId = e.id;
        return false;
    }

    JsonNode result;
    std::string m_error;
    int m_errorId = 0;
    bool done = false;

private:
    std::optional<std::string> takeOverflowed()
    {
        // Counts the number even when nothing was replaced, so the ordinal stays in step with the
        // one in withOverflowingNumbersAsZero.
        const size_t ordinal = m_numbers++;
        if (m_overflowed.empty())
            return std::nullopt;
        const auto it = m_overflowed.find(ordinal);
        if (it == m_overflowed.end())
            return std::nullopt;
        return it->second;
    }

    bool add(JsonNode value)
    {
        // An empty stack means that this value is the root, so the document is complete. Otherwise
        // the value belongs to the innermost open container.
        if (m_stack.empty()) {
            result = std::move(value);
            done = true;
            return true;
        }
        JsonNode& top = m_stack.back();
        if (top.kind() == JsonNode::Kind::ARRAY)
            top.append(std::move(value));
        else
            top.set(m_keys.back(), std::move(value));
        return true;
    }
    bool open(JsonNode container)
    {
        // Checked before the push, so m_maxDepth is the number of containers that may be open at
        // once: with 2, [[1]] is accepted and [[[1]]] is refused. m_errorId stays 0 here, so parse
        // does not start a second pass.
        if (int(m_stack.size()) >= m_maxDepth) {
            m_error = "JSON nesting is deeper than " + std::to_string(m_maxDepth) + " levels";
            return false;
        }
        m_stack.push_back(std::move(container));
        // m_keys grows and shrinks together with m_stack. An array gets a slot too, which stays
        // unused, so that back() of both lists refers to the same container.
        m_keys.emplace_back();
        return true;
    }
    bool close()
    {
        // A container moves into its parent only when it is finished. Both stacks must be popped
        // before add runs, so that add sees the parent and the parent's pending key. The local
        // done is the finished node, not the member flag.
        JsonNode done = std::move(m_stack.back());
        m_stack.pop_back();
        m_keys.pop_back();
        return add(std::move(done));
    }

    bool m_exactDecimals;
    int m_maxDepth;
    std::map<size_t, std::string> m_overflowed;
    size_t m_numbers = 0;
    std::vector<JsonNode> m_stack;
    std::vector<std::string> m_keys;
};

// The parser's error for a number beyond the range of a double.
constexpr int kNumberOverflow = 406;

// The text with every number that a double cannot hold (1E400) written as 0;
// their texts go to `originals` by their place among all numbers.
std::string withOverflowingNumbersAsZero(const std::string& text, std::map<size_t, std::string>& originals)
{
    std::string out;
    out.reserve(text.size());
    size_t ordinal = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        // Text inside strings is copied untouched and its digits are not counted: in {"a1":1E400}
        // the number has ordinal 0.
        if (inString) {
            out += c;
            // An escaped character is copied together with its backslash, so that \" does not end
            // the string.
            if (c == '\\' && i + 1 < text.size()) {
                out += text[i + 1];
                i += 2;
                continue;
            }
            inString = c != '"';
            ++i;
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
            ++i;
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i + 1;
            // The test for '\0' is needed because std::strchr also finds the terminator of its
            // search string and would take a NUL byte as part of the number.
            while (end < text.size() && text[end] != '\0'
                && ((text[end] >= '0' && text[end] <= '9') || std::strchr("+-.eE", text[end]) != nullptr))
                ++end;
            const std::string token = text.substr(i, end - i);
            // [1,1E400,2] becomes [1,0,2] with "1E400" stored under ordinal 1. A number too small
            // for a double, such as 1E-400, gives a finite result and stays as written.
            if (!std::isfinite(std::strtod(token.c_str(), nullptr))) {
                originals.emplace(ordinal, token);
                out += '0';
            } else {
                out += token;
            }
            ++ordinal;
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

void writeString(std::string& out, const std::string& value)
{
    common::json::JsonStringWriter::append(out, value);
}

} // namespace

JsonNode JsonNode::null()
{
    JsonNode n;
    n.m_kind = Kind::NULL_NODE;
    return n;
}

JsonNode JsonNode::boolean(bool value)
{
    JsonNode n;
    n.m_kind = Kind::BOOLEAN;
    n.m_bool = value;
    return n;
}

JsonNode JsonNode::string(std::string value)
{
    JsonNode n;
    n.m_kind = Kind::STRING;
    n.m_text = std::move(value);
    return n;
}

JsonNode JsonNode::integer(std::int64_t value)
{
    JsonNode n;
    n.m_kind = Kind::NUMBER;
    n.m_int = value;
    n.m_double = double(value);
    // The kind follows the 32-bit range: 2147483647 is an INT, 2147483648 a LONG. Beyond 2^53
    // m_double may be rounded, while m_int and m_text stay exact.
    n.m_numberKind
        = value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()
        ? NumberKind::INT
        : NumberKind::LONG;
    n.m_text = std::to_string(value);
    return n;
}

JsonNode JsonNode::floating(double value)
{
    JsonNode n;
    n.m_kind = Kind::NUMBER;
    n.m_numberKind = NumberKind::DOUBLE;
    n.m_double = value;
    n.m_text = doubleText(value);
    return n;
}

JsonNode JsonNode::numberFromText(const std::string& text)
{
    if (!isIntegerText(text)) {
        JsonNode n = floating(std::strtod(text.c_str(), nullptr));
        // m_text holds the normalised form and m_source the written one: "1.50" gives "1.5" and
        // "1.50".
        n.m_source = text;
        return n;
    }
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests matter: ec reports a value outside 64 bits, and the end pointer shows whether the
    // whole text was used. What fails either one keeps its text as a BIG_INTEGER.
    if (ec == std::errc() && end == text.data() + text.size())
        return integer(value);
    JsonNode n;
    n.m_kind = Kind::NUMBER;
    n.m_numberKind = NumberKind::BIG_INTEGER;
    n.m_text = text;
    n.m_double = std::strtod(text.c_str(), nullptr);
    return n;
}

JsonNode JsonNode::decimal(const std::string& text)
{
    JsonNode n;
    n.m_kind = Kind::NUMBER;
    n.m_numberKind = NumberKind::BIG_DECIMAL;
    // canonicalDecimal throws std::invalid_argument for a text that is not a decimal number. It
    // also drops the sign of zero, which is why "-0.00" needs the step below.
    n.m_text = canonicalDecimal(text);
    // A negative zero keeps its sign, as the text wrote it.
    if (!text.empty() && text[0] == '-' && n.m_text.find_first_not_of("0.") == std::string::npos)
        n.m_text.insert(0, 1, '-');
    n.m_double = std::strtod(text.c_str(), nullptr);
    return n;
}

JsonNode JsonNode::array()
{
    JsonNode n;
    n.m_kind = Kind::ARRAY;
    n.m_elements = std::make_shared<std::vector<JsonNode>>();
    return n;
}

JsonNode JsonNode::object()
{
    JsonNode n;
    n.m_kind = Kind::OBJECT;
    n.m_members = std::make_shared<std::vector<std::pair<std::string, JsonNode>>>();
    return n;
}

const std::vector<JsonNode>& JsonNode::elements() const
{
    // A node without an element list yields this shared empty vector, so callers can loop over any
    // node without checking its kind.
    static const std::vector<JsonNode> none;
    return m_elements ? *m_elements : none;
}

const std::vector<std::pair<std::string, JsonNode>>& JsonNode::members() const
{
    static const std::vector<std::pair<std::string, JsonNode>> none;
    return m_members ? *m_members : none;
}

// Searches in insertion order and returns nullptr when the name is absent or the node has no
// members. The pointer leads into the member vector, so adding members may invalidate it.
const JsonNode* JsonNode::member(const std::string& name) const
{
    for (const auto& [key, value] : members())
        if (key == name)
            return &value;
    return nullptr;
}

void JsonNode::append(JsonNode value)
{
    if (!m_elements)
        m_elements = std::make_shared<std::vector<JsonNode>>();
    m_elements->push_back(std::move(value));
}

void JsonNode::set(const std::string& name, JsonNode value)
{
    if (!m_members)
        m_members = std::make_shared<std::vector<std::pair<std::string, JsonNode>>>();
    // A repeated name takes the new value but keeps its first position: {"a":1,"b":2,"a":3} ends
    // as a=3, b=2. The scan makes each call linear in the number of members.
    for (auto& [key, existing] : *m_members)
        if (key == name) {
            existing = std::move(value);
            return;
        }
    m_members->emplace_back(name, std::move(value));
}

void JsonNode::appendMember(std::string name, JsonNode value)
{
    if (!m_members)
        m_members = std::make_shared<std::vector<std::pair<std::string, JsonNode>>>();
    // Unlike set, this does not look for an existing name, so it costs no scan but leaves
    // uniqueness to the caller. With a duplicate, member() finds the earlier entry.
    m_members->emplace_back(std::move(name), std::move(value));
}

void JsonNode::reserveMembers(size_t count)
{
    if (!m_members)
        m_members = std::make_shared<std::vector<std::pair<std::string, JsonNode>>>();
    m_members->reserve(count);
}

std::string JsonNode::dump() const
{
    std::string out;
    dumpTo(out);
    return out;
}

void JsonNode::dumpTo(std::string& out) const
{
    switch (m_kind) {
    // A missing node adds nothing to the output, unlike a JSON null, which is written out.
    case Kind::MISSING:
        return;
    case Kind::NULL_NODE:
        out += "null";
        return;
    case Kind::BOOLEAN:
        out += m_bool ? "true" : "false";
        return;
    case Kind::NUMBER:
        out += m_text;
        return;
    // These three kinds share one form: m_text as a quoted and escaped JSON string.
    case Kind::STRING:
    case Kind::BINARY:
    case Kind::POJO:
        writeString(out, m_text);
        return;
    case Kind::ARRAY: {
        out += '[';
        bool first = true;
        for (const JsonNode& element : elements()) {
            if (!first)
                out += ',';
            first = false;
            element.dumpTo(out);
        }
        out += ']';
        return;
    }
    case Kind::OBJECT: {
        out += '{';
        bool first = true;
        for (const auto& [key, value] : members()) {
            if (!first)
                out += ',';
            first = false;
            writeString(out, key);
            out += ':';
            value.dumpTo(out);
        }
        out += '}';
        return;
    }
    }
}

JsonNode JsonNode::parse(const std::string& text, bool exactDecimals, int maxDepth, bool wholeText)
{
    // Blank text is not an error; it gives a default-constructed node.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return JsonNode();
    Builder builder(exactDecimals, maxDepth);
    // Without wholeText, stop at the end of the first complete value.
    nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, wholeText);
    // Both tests are needed: with wholeText, "1 x" first completes the value 1 and then reports an
    // error for what follows.
    if (builder.done && builder.m_error.empty())
        return std::move(builder.result);
    if (exactDecimals && builder.m_errorId == kNumberOverflow) {
        // Exact numbers need no double: read those beyond one from their text.
        std::map<size_t, std::string> originals;
        const std::string replaced = withOverflowingNumbersAsZero(text, originals);
        // The zeros in the replaced text are exchanged for decimal nodes as the Builder meets
        // their ordinals, so the two passes must count numbers alike.
        Builder exact(exactDecimals, maxDepth, std::move(originals));
        nlohmann::json::sax_parse(replaced, &exact, nlohmann::json::input_format_t::json, wholeText);
        if (exact.done && exact.m_error.empty())
            return std::move(exact.result);
    }
    // The message comes from the first pass, even if the second one ran and failed too.
    throw std::invalid_argument(builder.m_error.empty() ? "Invalid JSON" : builder.m_error);
}

QString JsonNode::kindName(Kind kind)
{
    switch (kind) {
    case Kind::ARRAY:
        return QStringLiteral("ARRAY");
    case Kind::BINARY:
        return QStringLiteral("BINARY");
    case Kind::BOOLEAN:
        return QStringLiteral("BOOLEAN");
    case Kind::MISSING:
        return QStringLiteral("MISSING");
    case Kind::NULL_NODE:
        // The only name here that differs from its enumerator, NULL_NODE.
        return QStringLiteral("NULL");
    case Kind::NUMBER:
        return QStringLiteral("NUMBER");
    case Kind::OBJECT:
        return QStringLiteral("OBJECT");
    case Kind::POJO:
        return QStringLiteral("POJO");
    case Kind::STRING:
        return QStringLiteral("STRING");
    }
    return {};
}

QString JsonNode::numberKindName(NumberKind kind)
{
    switch (kind) {
    case NumberKind::INT:
        return QStringLiteral("INT");
    case NumberKind::LONG:
        return QStringLiteral("LONG");
    case NumberKind::BIG_INTEGER:
        return QStringLiteral("BIG_INTEGER");
    case NumberKind::FLOAT:
        return QStringLiteral("FLOAT");
    case NumberKind::DOUBLE:
        return QStringLiteral("DOUBLE");
    case NumberKind::BIG_DECIMAL:
        return QStringLiteral("BIG_DECIMAL");
    }
    return {};
}

std::string JsonNode::canonicalDecimal(const std::string& text)
{
    // Split into sign, digits and scale, then write as a Java BigDecimal does.
    const DecimalParts parts = splitDecimal(text);
    const std::string& digits = parts.digits;
    const bool negative = parts.negative;
    const long long scale = parts.scale;
    // This is the power of ten of the first digit. For "12.50" the digits are 1250 and the scale
    // is 2, so it is -2 + 3 = 1.
    const long long adjusted = -scale + (long long)(digits.size() - 1);
    std::string out = negative ? "-" : "";
    // Plain notation needs a scale that is not negative and a first digit no lower than 10^-6:
    // "0.000001" stays plain, while "0.0000001" becomes "1E-7".
    if (scale >= 0 && adjusted >= -6) {
        if (scale == 0)
            return out + digits;
        if ((long long)digits.size() > scale) {
            out += digits.substr(0, digits.size() - size_t(scale));
            out += '.';
            out += digits.substr(digits.size() - size_t(scale));
        } else {
            out += "0.";
            // Zeros fill the gap between the point and the digits: "0.05" has one digit and scale
            // 2, so one zero is added.
            out += std::string(size_t(scale) - digits.size(), '0');
            out += digits;
        }
        return out;
    }
    // "-12.50e3" has digits 1250 and scale -1, so adjusted is 4 and the result is "-1.250E+4". The
    // trailing zero stays, as it is part of the precision.
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += 'E';
    out += adjusted >= 0 ? "+" : "-";
    out += std::to_string(adjusted >= 0 ? adjusted : -adjusted);
    return out;
}

std::string JsonNode::doubleText(double value)
{
    std::string out;
    appendDoubleText(out, value);
    return out;
}

void JsonNode::appendDoubleText(std::string& out, double value)
{
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    // Zero would fall below the plain range further down, so it is written here. -0.0 also equals
    // 0, hence the look at the sign bit.
    if (value == 0) {
        out += std::signbit(value) ? "-0.0" : "0.0";
        return;
    }
    // The shortest round-trip digits: d[.ddd]e[+-]xx.
    char sci[64];
    const char* const sciEnd = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific).ptr;
    const char* at = sci;
    const bool negative = *at == '-';
    if (negative)
        ++at;
    char digits[32];
    size_t count = 0;
    for (; at < sciEnd && *at != 'e'; ++at)
        if (*at != '.')
            digits[count++] = *at;
    int exponent = 0;
    // at stands on the 'e'. std::from_chars takes a minus but no plus, so a plus is skipped:
    // "e+03" is read as 3 and "e-03" as -3.
    std::from_chars(at + 1 + (at[1] == '+' ? 1 : 0), sciEnd, exponent);
    char text[400];
    char* o = text;
    if (negative)
        *o++ = '-';
    const double magnitude = std::fabs(value);
    // Plain notation covers 0.001 up to but not including 10000000, the same range as Java's
    // Double.toString.
    if (magnitude >= 1e-3 && magnitude < 1e7) {
        const int pointAt = exponent + 1; // digits before the point
        if (pointAt <= 0) {
            *o++ = '0';
            *o++ = '.';
            // 0.0015 has digits 15 and exponent -3, so pointAt is -2 and two zeros follow the
            // point.
            o = std::fill_n(o, -pointAt, '0');
            o = std::copy_n(digits, count, o);
        } else if (size_t(pointAt) >= count) {
            o = std::copy_n(digits, count, o);
            // 100 has the single digit 1 and pointAt 3, so two zeros are filled in and ".0" ends
            // the text: "100.0".
            o = std::fill_n(o, size_t(pointAt) - count, '0');
            *o++ = '.';
            *o++ = '0';
        } else {
            o = std::copy_n(digits, size_t(pointAt), o);
            *o++ = '.';
            // 1234.5 has digits 12345 and pointAt 4, so the point goes in after the fourth digit.
            o = std::copy_n(digits + pointAt, count - size_t(pointAt), o);
        }
    } else {
        *o++ = digits[0];
        *o++ = '.';
        // At least one digit follows the point: 1e7 is written as "1.0E7". A positive exponent
        // gets no plus sign, unlike in canonicalDecimal.
        if (count > 1)
            o = std::copy_n(digits + 1, count - 1, o);
        else
            *o++ = '0';
        *o++ = 'E';
        o = std::to_chars(o, text + sizeof text, exponent).ptr;
    }
    out.append(text, o);
}

} // namespace orvanta::pt::util
