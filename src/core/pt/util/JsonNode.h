#pragma once

#include <QtCore/QString>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orvanta::pt::util {

// A parsed JSON value that keeps what the text said: object members in text
// order and the exact text of every number with its kind.
class JsonNode
{
public:
    enum class Kind { ARRAY, BINARY, BOOLEAN, MISSING, NULL_NODE, NUMBER, OBJECT, POJO, STRING };
    enum class NumberKind { INT, LONG, BIG_INTEGER, FLOAT, DOUBLE, BIG_DECIMAL };

    JsonNode() = default; // MISSING
    static JsonNode null();
    static JsonNode boolean(bool value);
    static JsonNode string(std::string value);
    static JsonNode integer(std::int64_t value);
    static JsonNode floating(double value);
    // A number from its text; integers are classified by width, a fraction or exponent makes DOUBLE.
    static JsonNode numberFromText(const std::string& text);
    // An exact decimal number (written in canonical decimal form).
    static JsonNode decimal(const std::string& text);
    static JsonNode array();
    static JsonNode object();

    Kind kind() const { return m_kind; }
    NumberKind numberKind() const { return m_numberKind; }
    bool isNull() const { return m_kind == Kind::NULL_NODE; }
    bool isObject() const { return m_kind == Kind::OBJECT; }

    bool boolValue() const { return m_bool; }
    const std::string& text() const { return m_text; } // string value, or the number's text
    // A parsed number's text as the input wrote it (empty for built nodes).
    const std::string& sourceText() const { return m_source; }
    std::int64_t intValue() const { return m_int; }
    double doubleValue() const { return m_double; }

    // Arrays and objects.
    const std::vector<JsonNode>& elements() const;
    const std::vector<std::pair<std::string, JsonNode>>& members() const;
    const JsonNode* member(const std::string& name) const;
    void append(JsonNode value);
    // Sets a member; a repeated name keeps its first place and takes the new value.
    void set(const std::string& name, JsonNode value);
    // Appends a member whose name the caller knows to be new.
    void appendMember(std::string name, JsonNode value);
    void reserveMembers(size_t count);

    // Compact text: no whitespace between tokens.
    std::string dump() const;
    QString toQString() const { return QString::fromStdString(dump()); }

    // Parses one JSON value; text after it is not examined unless wholeText is
    // set (then only blanks may follow), an empty or blank text gives MISSING.
    // Fraction and exponent numbers become DOUBLE, or exact BIG_DECIMAL when
    // exactDecimals is set (also beyond the range of a double, as 1E400).
    // Throws std::invalid_argument.
    static JsonNode parse(
        const std::string& text, bool exactDecimals = false, int maxDepth = 1000, bool wholeText = false);

    static QString kindName(Kind kind);
    static QString numberKindName(NumberKind kind);
    // The canonical text of an exact decimal: "2.50" stays, "1e3" gives "1E+3".
    static std::string canonicalDecimal(const std::string& text);
    // The shortest text of a double as Java writes it ("5.0", "1.0E10").
    static std::string doubleText(double value);
    static void appendDoubleText(std::string& out, double value);

private:
    void dumpTo(std::string& out) const;

    Kind m_kind = Kind::MISSING;
    NumberKind m_numberKind = NumberKind::INT;
    bool m_bool = false;
    std::int64_t m_int = 0;
    double m_double = 0;
    std::string m_text;
    std::string m_source;
    std::shared_ptr<std::vector<JsonNode>> m_elements;
    std::shared_ptr<std::vector<std::pair<std::string, JsonNode>>> m_members;
};

} // namespace orvanta::pt::util
