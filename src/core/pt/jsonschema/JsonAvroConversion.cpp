/*
 * Converts between JSON and Avro values in both directions. JSON text is parsed into a tree, and
 * convert walks tree and schema together to build an AvroValue. The way back has three routes:
 * toJson builds a tree, writeJson appends text from a value, and BinaryJsonWriter appends text
 * straight from the encoded bytes. The routes must agree on their output, so the binary writer
 * gives up with NeedsValue wherever it would differ, and its caller then goes through a value.
 * Recursion depth is bounded on every route, and the two text writers also bound the length of
 * their output.
 */
#include "pt/jsonschema/JsonAvroConversion.h"

#include "avro/AvroBinary.h"
#include "common/json/JsonStringWriter.h"
#include "model/exception/JsonAvroConversionException.h"
#include "pt/jsonschema/DecodedTextBudget.h"
#include "pt/jsonschema/LogicalTypeConversion.h"

#include <QtCore/QSet>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace orvanta::pt::jsonschema {

using exception::JsonAvroConversionException;
using orvanta::avro::AvroSchema;
using orvanta::avro::AvroType;
using orvanta::avro::AvroValue;
using util::JsonNode;

namespace {

using Kind = JsonNode::Kind;
using NumberKind = JsonNode::NumberKind;

// JSON has no NaN nor infinities: they are written as the strings "NaN",
// "Infinity" and "-Infinity", and read back from them.
JsonNode floatingToJson(double value)
{
    if (std::isfinite(value))
        return JsonNode::floating(value);
    return JsonNode::string(JsonNode::doubleText(value));
}

// An empty result is no error: the caller goes on to its number checks, which then refuse other
// strings. The match is exact, so "nan" or "+Infinity" is refused.
std::optional<double> nonFiniteFromJson(const JsonNode& node)
{
    if (node.kind() != Kind::STRING)
        return std::nullopt;
    if (node.text() == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (node.text() == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (node.text() == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

void assertJsonType(const JsonNode& node, const QList<Kind>& allowed)
{
    if (allowed.contains(node.kind()))
        return;
    QStringList names;
    for (Kind kind : allowed)
        names << JsonNode::kindName(kind);
    throw JsonAvroConversionException(
        QStringLiteral("%1 node has unexpected type, allowed types [%2], actual type %3")
            .arg(node.toQString(), names.join(QStringLiteral(", ")), JsonNode::kindName(node.kind())));
}

// Expects a node already known to be a number, so callers run assertJsonType with NUMBER first.
void assertJsonNumberType(const JsonNode& node, const QList<NumberKind>& allowed)
{
    if (allowed.contains(node.numberKind()))
        return;
    QStringList names;
    for (NumberKind kind : allowed)
        names << JsonNode::numberKindName(kind);
    throw JsonAvroConversionException(
        QStringLiteral("%1 node has unexpected numeric type, allowed types [%2], actual type %3")
            .arg(node.toQString(), names.join(QStringLiteral(", ")), JsonNode::numberKindName(node.numberKind())));
}

// ISO-8859-1: characters above U+00FF are not representable.
QByteArray latin1(const std::string& utf8)
{
    const QString text = QString::fromStdString(utf8);
    QByteArray out;
    out.reserve(text.size());
    // Works on UTF-16 units, giving one byte for each. U+00E9, two bytes in UTF-8, becomes the
    // single byte 0xE9; a character above U+FFFF is two units and so becomes two question marks.
    for (const QChar c : text)
        out.append(c.unicode() <= 0xFF ? char(c.unicode()) : '?');
    return out;
}

// The inverse of latin1 for bytes: 0xE9 becomes U+00E9. Every byte value has a character, so
// binary data survives the trip through JSON text.
std::string fromLatin1(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes).toStdString();
}

// Called on entry to each recursive step, so deep input ends in an exception before it can exhaust
// the stack.
void checkDepth(int depth)
{
    if (depth > JsonAvroConversion::kMaxDepth)
        throw JsonAvroConversionException(
            QStringLiteral("Value is nested deeper than %1 levels").arg(JsonAvroConversion::kMaxDepth));
}

// Expects {"branch name": value}, or a bare null if the union allows it. A match on the full name
// is taken at once, while matches on the short name are collected and used only when there is
// exactly one. With branches a.X and b.X, the key "a.X" selects the first and the key "X" is
// refused as ambiguous.
AvroValue convertUnion(const JsonNode& node, const AvroSchema& schema, int depth)
{
    if (node.isNull() && schema.isNullable())
        return AvroValue::null();
    assertJsonType(node, { Kind::OBJECT });
    if (node.members().size() != 1)
        throw JsonAvroConversionException(
            QStringLiteral("UNION field value should be an object with single field == type name"));
    const QString key = QString::fromStdString(node.members().front().first);
    const JsonNode& branchJson = node.members().front().second;
    QList<int> candidates;
    for (size_t i = 0; i < schema.branches.size(); ++i) {
        const AvroSchema& branch = *schema.branches[i];
        if (branch.getFullName() == key) {
            AvroValue value = JsonAvroConversion::convert(branchJson, branch, depth + 1);
            // Recording the branch lets unionBranch pick it directly later, without guessing from
            // the kind of the value.
            value.branch = int(i);
            return value;
        }
        if (branch.getName() == key)
            candidates << int(i);
    }
    if (candidates.size() == 1) {
        AvroValue value
            = JsonAvroConversion::convert(branchJson, *schema.branches[size_t(candidates.first())], depth + 1);
        value.branch = candidates.first();
        return value;
    }
    if (candidates.size() > 1)
        throw JsonAvroConversionException(
            QStringLiteral("Can't select type within union for value '%1'. Provide full type name.")
                .arg(node.toQString()));
    QStringList branches;
    for (const AvroSchema* branch : schema.branches)
        branches << QString::fromStdString(branch->toJson());
    throw JsonAvroConversionException(
        QStringLiteral("json value '%1' is cannot be converted to any of union types [%2]")
            .arg(node.toQString(), branches.join(QStringLiteral(", "))));
}

} // namespace

AvroValue JsonAvroConversion::convertJsonToAvro(const QString& json, const AvroSchema& schema)
{
    JsonNode node;
    try {
        // The parser gets the same depth limit as the conversion, so nesting is already bounded
        // while the tree is built.
        node = JsonNode::parse(json.toStdString(), false, kMaxDepth);
    } catch (const std::invalid_argument&) {
        throw JsonAvroConversionException(QStringLiteral("String is not a valid json"));
    }
    return convert(node, schema);
}

// Recursive core of the JSON to Avro direction. Each case first checks the kind of the node,
// because the accessors used after it are meant for that kind. Nested values go one level deeper,
// and errors leave as exceptions, so no partly built value is returned.
AvroValue JsonAvroConversion::convert(const JsonNode& node, const AvroSchema& schema, int depth)
{
    checkDepth(depth);
    // Logical types are looked at before the plain type because they have their own JSON form.
    // Only these five underlying types are considered; an annotation on a record or an array, for
    // instance, is ignored here.
    if (schema.logicalType
        && (schema.type == AvroType::String || schema.type == AvroType::Bytes || schema.type == AvroType::Fixed
            || schema.type == AvroType::Int || schema.type == AvroType::Long)) {
        const auto conversion = LogicalTypeConversion::find(schema);
        if (!conversion)
            throw JsonAvroConversionException(
                QStringLiteral("'%1' logical type is not supported").arg(*schema.logicalType));
        return LogicalTypeConversion::jsonToAvro(*conversion, node, schema);
    }
    switch (schema.type) {
    case AvroType::Record: {
        assertJsonType(node, { Kind::OBJECT });
        AvroValue record = AvroValue::ofRecord(&schema);
        for (size_t i = 0; i < schema.fields.size(); ++i) {
            // The walk follows the schema and not the JSON: members unknown to the schema are
            // passed over, and a field that is missing or null keeps what ofRecord put there. This
            // matches the writers, which leave null fields out.
            const JsonNode* member = node.member(schema.fields[i].name.toStdString());
            if (member && !member->isNull())
                (*record.items)[i] = convert(*member, *schema.fields[i].schema, depth + 1);
        }
        return record;
    }
    case AvroType::Enum: {
        assertJsonType(node, { Kind::STRING });
        const QString symbol = QString::fromStdString(node.text());
        if (!schema.symbols.contains(symbol))
            throw JsonAvroConversionException(
                QStringLiteral("%1 is not a part of enum symbols [%2]")
                    .arg(symbol, QLatin1Char('[') + schema.symbols.join(QStringLiteral(", ")) + QLatin1Char(']')));
        return AvroValue::ofEnum(&schema, symbol);
    }
    case AvroType::Array: {
        assertJsonType(node, { Kind::ARRAY });
        std::vector<AvroValue> elements;
        elements.reserve(node.elements().size());
        for (const JsonNode& element : node.elements())
            elements.push_back(convert(element, *schema.items, depth + 1));
        return AvroValue::ofArray(std::move(elements));
    }
    case AvroType::Map: {
        assertJsonType(node, { Kind::OBJECT });
        std::vector<std::pair<QString, AvroValue>> entries;
        for (const auto& [key, value] : node.members())
            entries.emplace_back(QString::fromStdString(key), convert(value, *schema.values, depth + 1));
        return AvroValue::ofMap(std::move(entries));
    }
    case AvroType::Union:
        return convertUnion(node, schema, depth);
    case AvroType::Fixed: {
        assertJsonType(node, { Kind::STRING });
        QByteArray bytes = latin1(node.text());
        // The size is compared after the conversion to bytes, so "é" counts as one although it
        // takes two bytes in UTF-8.
        if (bytes.size() != schema.fixedSize)
            throw JsonAvroConversionException(QStringLiteral("Fixed field has unexpected size %1 (should be %2)")
                                                  .arg(bytes.size())
                                                  .arg(schema.fixedSize));
        return AvroValue::ofFixed(&schema, std::move(bytes));
    }
    case AvroType::String:
        assertJsonType(node, { Kind::STRING });
        return AvroValue::ofString(QString::fromStdString(node.text()));
    case AvroType::Bytes:
        assertJsonType(node, { Kind::STRING });
        return AvroValue::ofBytes(latin1(node.text()));
    case AvroType::Int:
        assertJsonType(node, { Kind::NUMBER });
        assertJsonNumberType(node, { NumberKind::INT });
        // The narrowing relies on the check above, which admits only numbers of kind INT.
        return AvroValue::ofInt(std::int32_t(node.intValue()));
    case AvroType::Long:
        assertJsonType(node, { Kind::NUMBER });
        // A small number may carry the kind INT, so a long field accepts both.
        assertJsonNumberType(node, { NumberKind::LONG, NumberKind::INT });
        return AvroValue::ofLong(node.intValue());
    case AvroType::Float:
        // Must precede the type check, which would refuse the strings that stand for non-finite
        // numbers.
        if (const auto special = nonFiniteFromJson(node))
            return AvroValue::ofFloat(float(*special));
        assertJsonType(node, { Kind::NUMBER });
        assertJsonNumberType(node, { NumberKind::DOUBLE, NumberKind::FLOAT });
        return AvroValue::ofFloat(float(node.doubleValue()));
    case AvroType::Double:
        if (const auto special = nonFiniteFromJson(node))
            return AvroValue::ofDouble(*special);
        assertJsonType(node, { Kind::NUMBER });
        assertJsonNumberType(node, { NumberKind::DOUBLE, NumberKind::FLOAT });
        return AvroValue::ofDouble(node.doubleValue());
    case AvroType::Boolean:
        assertJsonType(node, { Kind::BOOLEAN });
        return AvroValue::ofBoolean(node.boolValue());
    case AvroType::Null:
        assertJsonType(node, { Kind::NULL_NODE });
        return AvroValue::null();
    }
    throw std::logic_error("unknown Avro type");
}

// Picks the shortest name that still identifies the branch, matching what convertUnion accepts.
// For [null, a.X] the name is "X"; for [a.X, b.X, string] the records are written as "a.X" and
// "b.X", as their short names collide. The position is needed so that a branch is not compared
// with itself.
QString JsonAvroConversion::selectUnionTypeFieldName(
    const AvroSchema& unionSchema, const AvroSchema& branch, int position)
{
    if (unionSchema.branches.size() == 2 && unionSchema.isNullable())
        return branch.getName();
    for (size_t i = 0; i < unionSchema.branches.size(); ++i)
        if (int(i) != position && unionSchema.branches[i]->getName() == branch.getName())
            return branch.getFullName();
    return branch.getName();
}

namespace {

JsonNode toJson(const AvroValue& value, const AvroSchema& schema, int depth);

// Uses the branch recorded in the value when it is in range. Otherwise the value is encoded
// against a union of one branch at a time, and the first branch the encoder accepts wins, so the
// order of branches matters for values that fit several. On success position holds the index; with
// no match std::invalid_argument is thrown.
const AvroSchema* unionBranch(const AvroSchema& schema, const AvroValue& value, int* position)
{
    if (value.branch >= 0 && size_t(value.branch) < schema.branches.size()) {
        *position = value.branch;
        return schema.branches[size_t(value.branch)];
    }
    // Resolve by the value's kind, as the encoder does.
    QByteArray scratch;
    for (size_t i = 0; i < schema.branches.size(); ++i) {
        AvroSchema single;
        single.type = AvroType::Union;
        single.branches = { schema.branches[i] };
        try {
            // A failed attempt may have left bytes behind, so the buffer is emptied before each
            // try.
            scratch.clear();
            orvanta::avro::AvroBinary::write(single, value, scratch);
            *position = int(i);
            return schema.branches[i];
        } catch (const std::invalid_argument&) { }
    }
    throw std::invalid_argument("Not in union " + schema.toJson());
}

// Builds the tree form of a value. writeJson below produces the same content as text and falls
// back on this function for logical values and for maps with repeated keys, so a change to the
// output here has to be made there and in BinaryJsonWriter too.
JsonNode toJson(const AvroValue& value, const AvroSchema& schema, int depth)
{
    checkDepth(depth);
    // Placed before the type switch so that a null inside a union is written as a bare null and
    // not wrapped in an object.
    if (value.isNull())
        return JsonNode::null();
    if (schema.logicalType
        && (schema.type == AvroType::String || schema.type == AvroType::Bytes || schema.type == AvroType::Fixed
            || schema.type == AvroType::Int || schema.type == AvroType::Long)) {
        const auto conversion = LogicalTypeConversion::find(schema);
        if (!conversion)
            throw JsonAvroConversionException(
                QStringLiteral("'%1' logical type is not supported").arg(*schema.logicalType));
        return LogicalTypeConversion::avroToJson(*conversion, value);
    }
    switch (schema.type) {
    case AvroType::Record: {
        if (value.kind != AvroValue::Kind::Record || !value.items)
            throw std::invalid_argument("Not a record");
        JsonNode object = JsonNode::object();
        object.reserveMembers(schema.fields.size());
        // Stops at the shorter of the schema's fields and the value's items, so a value with fewer
        // items is not read past its end.
        for (size_t i = 0; i < schema.fields.size() && i < value.items->size(); ++i) {
            const AvroValue& field = (*value.items)[i];
            if (!field.isNull())
                object.appendMember(schema.fields[i].utf8Name, toJson(field, *schema.fields[i].schema, depth + 1));
        }
        return object;
    }
    case AvroType::Enum:
    case AvroType::String:
        return JsonNode::string(value.text.toStdString());
    case AvroType::Array: {
        if (value.kind != AvroValue::Kind::Array)
            throw std::invalid_argument("Not a list");
        JsonNode array = JsonNode::array();
        if (value.items)
            for (const AvroValue& element : *value.items)
                array.append(toJson(element, *schema.items, depth + 1));
        return array;
    }
    case AvroType::Map: {
        if (value.kind != AvroValue::Kind::Map)
            throw std::invalid_argument("Not a map");
        JsonNode object = JsonNode::object();
        // set is used and not appendMember because the entries of an Avro map may repeat a key,
        // while the fields of a record are distinct by schema.
        if (value.entries)
            for (const auto& [key, entry] : *value.entries)
                object.set(key.toStdString(), toJson(entry, *schema.values, depth + 1));
        return object;
    }
    case AvroType::Union: {
        int position = 0;
        const AvroSchema* branch = unionBranch(schema, value, &position);
        JsonNode object = JsonNode::object();
        object.appendMember(JsonAvroConversion::selectUnionTypeFieldName(schema, *branch, position).toStdString(),
            toJson(value, *branch, depth + 1));
        return object;
    }
    case AvroType::Fixed:
    case AvroType::Bytes:
        if (value.kind != AvroValue::Kind::Fixed && value.kind != AvroValue::Kind::Bytes)
            throw std::invalid_argument("Not bytes");
        return JsonNode::string(fromLatin1(value.bytes));
    case AvroType::Int:
    case AvroType::Long:
        return JsonNode::integer(value.number);
    case AvroType::Float:
        // The value is held as a double. Rounding it to float first drops digits a float cannot
        // carry, so 0.1 is written as the float nearest to it, about 0.100000001.
        return floatingToJson(double(float(value.floating)));
    case AvroType::Double:
        return floatingToJson(value.floating);
    case AvroType::Boolean:
        return JsonNode::boolean(value.boolean);
    case AvroType::Null:
        return JsonNode::null();
    }
    throw std::logic_error("unknown Avro type");
}

} // namespace

// Starts the count of levels at zero. This route has no limit on text size.
JsonNode JsonAvroConversion::convertAvroToJson(const AvroValue& value, const AvroSchema& schema)
{
    return toJson(value, schema, 0);
}

namespace {

void writeJsonString(std::string& out, const char* data, size_t size)
{
    common::json::JsonStringWriter::append(out, std::string_view(data, size));
}

void writeJsonString(std::string& out, const std::string& text)
{
    writeJsonString(out, text.data(), text.size());
}

void writeJsonString(std::string& out, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    writeJsonString(out, utf8.constData(), size_t(utf8.size()));
}

void writeInteger(std::string& out, std::int64_t value)
{
    // The longest value, -9223372036854775808, takes 20 characters, so 24 always suffice and the
    // result needs no error check. to_chars adds no terminating zero, hence the append up to
    // result.ptr.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Text counterpart of floatingToJson. NaN and the infinities get quotes directly, as their names
// hold nothing that needs escaping.
void writeFloating(std::string& out, double value)
{
    if (std::isfinite(value)) {
        JsonNode::appendDoubleText(out, value);
        return;
    }
    out += '"';
    JsonNode::appendDoubleText(out, value);
    out += '"';
}

// A record field's name and the colon after it.
void writeFieldKey(std::string& out, const orvanta::avro::AvroField& field)
{
    // A prepared key is appended as it stands, so it must already contain the quotes, any escapes
    // and the colon.
    if (!field.jsonKey.empty()) {
        out += field.jsonKey;
        return;
    }
    writeJsonString(out, field.utf8Name);
    out += ':';
}

// The member name of a union branch: the type name for an unnamed type, else
// as selectUnionTypeFieldName chooses.
void writeUnionMemberName(std::string& out, const AvroSchema& schema, const AvroSchema& branch, int position)
{
    // Avro allows an unnamed type only once in a union, so its type name is unambiguous and the
    // search for collisions can be skipped.
    if (!branch.isNamed()) {
        // Type names are plain ASCII.
        out += '"';
        out += AvroSchema::typeNameView(branch.type);
        out += '"';
        return;
    }
    writeJsonString(out, JsonAvroConversion::selectUnionTypeFieldName(schema, branch, position));
}

// Maps of fewer than two entries cannot repeat a key, which spares them the set. For the others it
// takes one pass and stops at the first repetition.
bool hasRepeatedKeys(const std::vector<std::pair<QString, AvroValue>>& entries)
{
    if (entries.size() < 2)
        return false;
    QSet<QString> seen;
    seen.reserve(qsizetype(entries.size()));
    for (const auto& entry : entries) {
        if (seen.contains(entry.first))
            return true;
        seen.insert(entry.first);
    }
    return false;
}

// The exception type matters: writeAvroJson passes std::length_error on to its caller, whereas
// other failures of the binary route make it return false.
[[noreturn]] void textTooLarge(std::size_t limit)
{
    throw std::length_error("The datum is too large to show: its text passes " + std::to_string(limit) + " bytes");
}

// Appends the text of a value to out, recursing without building a tree. The limit is compared
// with the whole length of out, including what it held before the call, and only on entry to a
// value. With a limit of 100 and 90 bytes written, a 50-character string is still appended in
// full; the next value to be written is the one that throws. On an exception out keeps the part
// already written.
void writeJson(const AvroValue& value, const AvroSchema& schema, int depth, std::string& out, std::size_t limit)
{
    checkDepth(depth);
    if (out.size() > limit)
        textTooLarge(limit);
    if (value.isNull()) {
        out += "null";
        return;
    }
    if (schema.logicalType
        && (schema.type == AvroType::String || schema.type == AvroType::Bytes || schema.type == AvroType::Fixed
            || schema.type == AvroType::Int || schema.type == AvroType::Long)) {
        // Logical values are leaves, so building a small tree for one costs little and keeps the
        // conversion in a single place.
        out += toJson(value, schema, depth).dump();
        return;
    }
    switch (schema.type) {
    case AvroType::Record: {
        if (value.kind != AvroValue::Kind::Record || !value.items)
            throw std::invalid_argument("Not a record");
        out += '{';
        bool first = true;
        for (size_t i = 0; i < schema.fields.size() && i < value.items->size(); ++i) {
            const AvroValue& field = (*value.items)[i];
            if (field.isNull())
                continue;
            // The comma depends on what has been written and not on the index, since null fields
            // are skipped: with a null and b equal to 1, the text is {"b":1} without a leading
            // comma.
            if (!first)
                out += ',';
            first = false;
            writeFieldKey(out, schema.fields[i]);
            writeJson(field, *schema.fields[i].schema, depth + 1, out, limit);
        }
        out += '}';
        return;
    }
    case AvroType::Enum:
    case AvroType::String:
        writeJsonString(out, value.text);
        return;
    case AvroType::Array: {
        if (value.kind != AvroValue::Kind::Array)
            throw std::invalid_argument("Not a list");
        out += '[';
        if (value.items) {
            bool first = true;
            for (const AvroValue& element : *value.items) {
                if (!first)
                    out += ',';
                first = false;
                writeJson(element, *schema.items, depth + 1, out, limit);
            }
        }
        out += ']';
        return;
    }
    case AvroType::Map: {
        if (value.kind != AvroValue::Kind::Map)
            throw std::invalid_argument("Not a map");
        // A repeated key keeps its first place and takes the last value: the tree does that.
        if (value.entries && hasRepeatedKeys(*value.entries)) {
            // The whole map goes through the tree, nested values included. The current depth is
            // handed on so that the nesting limit still counts from the root.
            out += toJson(value, schema, depth).dump();
            return;
        }
        out += '{';
        if (value.entries) {
            bool first = true;
            for (const auto& [key, entry] : *value.entries) {
                if (!first)
                    out += ',';
                first = false;
                writeJsonString(out, key);
                out += ':';
                writeJson(entry, *schema.values, depth + 1, out, limit);
            }
        }
        out += '}';
        return;
    }
    case AvroType::Union: {
        int position = 0;
        const AvroSchema* branch = unionBranch(schema, value, &position);
        out += '{';
        writeUnionMemberName(out, schema, *branch, position);
        out += ':';
        // The same value is passed on with the schema of the branch, as an AvroValue has no
        // separate wrapper for a union. The union itself counts as one level of depth.
        writeJson(value, *branch, depth + 1, out, limit);
        out += '}';
        return;
    }
    case AvroType::Fixed:
    case AvroType::Bytes: {
        if (value.kind != AvroValue::Kind::Fixed && value.kind != AvroValue::Kind::Bytes)
            throw std::invalid_argument("Not bytes");
        writeJsonString(out, fromLatin1(value.bytes));
        return;
    }
    case AvroType::Int:
    case AvroType::Long:
        writeInteger(out, value.number);
        return;
    case AvroType::Float:
        writeFloating(out, double(float(value.floating)));
        return;
    case AvroType::Double:
        writeFloating(out, value.floating);
        return;
    case AvroType::Boolean:
        out += value.boolean ? "true" : "false";
        return;
    case AvroType::Null:
        out += "null";
        return;
    }
    throw std::logic_error("unknown Avro type");
}

// Reads a datum's binary encoding and writes its JSON text as it goes. Throws on
// anything it does not write as writeJson would; the caller then takes the slow path.
class BinaryJsonWriter
{
public:
    // Thrown to abandon the direct route, not to report an error. It has no std::exception base
    // and is caught by the catch-all in writeAvroJson, which returns false.
    struct NeedsValue
    {
    };

    // Both budgets are taken from the bytes after position, so a prefix before the datum earns no
    // allowance. m_valuesLeft copies m_budget and therefore has to be declared after it.
    BinaryJsonWriter(const char* data, qsizetype size, qsizetype position, std::string& out)
        : m_data(data)
        , m_size(size)
        , m_position(position)
        , m_budget(orvanta::avro::AvroBinary::valueBudget(size - position))
        , m_valuesLeft(m_budget)
        , m_maxText(JsonAvroConversion::textBudget(size - position))
        , m_out(out)
    { }

    // The datum itself counts as one value; the contents are charged as they are met.
    void writeDatum(const AvroSchema& schema)
    {
        charge(1);
        write(schema, 0);
    }

private:
    void write(const AvroSchema& schema, int depth)
    {
        // Where the other writers throw a conversion error, this one defers to the value code,
        // which then decides how to report the depth.
        if (depth > JsonAvroConversion::kMaxDepth)
            throw NeedsValue();
        if (m_out.size() > m_maxText)
            textTooLarge(m_maxText);
        if (schema.logicalType
            && (schema.type == AvroType::String || schema.type == AvroType::Bytes || schema.type == AvroType::Fixed
                || schema.type == AvroType::Int || schema.type == AvroType::Long)) {
            // Logical values: read and written by the value code, one leaf at a time.
            const AvroValue value = orvanta::avro::AvroBinary::read(schema, m_data, m_size, &m_position, true);
            // The read above advances m_position through the pointer, so the next value starts
            // where this one ended. The text limit of this writer is passed along.
            writeJson(value, schema, depth, m_out, m_maxText);
            return;
        }
        switch (schema.type) {
        case AvroType::Null:
            m_out += "null";
            return;
        case AvroType::Boolean:
            m_out += *take(1) != 0 ? "true" : "false";
            return;
        case AvroType::Int: {
            const std::int64_t value = readLong();
            // The encoding of an int can carry 64 bits, so the range has to be tested. A value
            // outside it is left to the value code.
            if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
                throw NeedsValue();
            writeInteger(m_out, value);
            return;
        }
        case AvroType::Long:
            writeInteger(m_out, readLong());
            return;
        case AvroType::Float: {
            float f = 0;
            // Avro stores floating-point numbers in little-endian order, and the bytes are copied
            // unchanged, so this relies on a host of the same order. memcpy is used as the data
            // may not be aligned.
            std::memcpy(&f, take(4), 4);
            writeFloating(m_out, double(f));
            return;
        }
        case AvroType::Double: {
            double d = 0;
            std::memcpy(&d, take(8), 8);
            writeFloating(m_out, d);
            return;
        }
        case AvroType::String:
            writeText(readBytes());
            return;
        case AvroType::Bytes: {
            const std::string_view bytes = readBytes();
            writeJsonString(m_out, fromLatin1(QByteArray(bytes.data(), qsizetype(bytes.size()))));
            return;
        }
        case AvroType::Fixed: {
            const char* bytes = take(schema.fixedSize);
            writeJsonString(m_out, fromLatin1(QByteArray(bytes, schema.fixedSize)));
            return;
        }
        case AvroType::Enum: {
            const std::int64_t index = readLong();
            // The index comes from the data, so it is checked before it selects a symbol.
            if (index < 0 || index >= schema.symbols.size())
                throw NeedsValue();
            writeJsonString(m_out, schema.symbols.at(qsizetype(index)));
            return;
        }
        case AvroType::Array:
            return writeArray(schema, depth);
        case AvroType::Map:
            return writeMap(schema, depth);
        case AvroType::Record:
            return writeRecord(schema, depth);
        case AvroType::Union:
            return writeUnion(schema, depth);
        }
        throw NeedsValue();
    }

    // Avro writes arrays as blocks, each led by its item count, and ends them with a count of
    // zero. Blocks of 2 and 1 followed by 0 give three items; first lives outside both loops so
    // that the comma between two blocks is not lost.
    void writeArray(const AvroSchema& schema, int depth)
    {
        m_out += '[';
        bool first = true;
        for (std::int64_t count = readBlockCount(); count != 0; count = readBlockCount())
            for (std::int64_t i = 0; i < count; ++i) {
                if (!first)
                    m_out += ',';
                first = false;
                write(*schema.items, depth + 1);
            }
        m_out += ']';
    }

    // Reads blocks as writeArray does. The set of keys detects repetitions and also tells whether
    // a comma is due, being empty only before the first entry.
    void writeMap(const AvroSchema& schema, int depth)
    {
        m_out += '{';
        std::unordered_set<std::string> keys;
        for (std::int64_t count = readBlockCount(); count != 0; count = readBlockCount())
            for (std::int64_t i = 0; i < count; ++i) {
                std::string key;
                // Keys are compared after decoding, so two different byte sequences that decode to
                // the same text count as a repetition.
                appendText(key, readBytes());
                if (!keys.empty())
                    m_out += ',';
                // Has to happen before the key is moved into the set. If the key then proves
                // repeated, out already contains it, which is why text from an abandoned attempt
                // must be discarded.
                common::json::JsonStringWriter::append(m_out, key);
                // A repeated key keeps its first place and takes the last value: only the value code does that.
                if (!keys.insert(std::move(key)).second)
                    throw NeedsValue();
                m_out += ':';
                write(*schema.values, depth + 1);
            }
        m_out += '}';
    }

    // Fields have no markers in the encoding, so they are read strictly in schema order. A union's
    // branch index is read before anything is written, because a null branch means that neither
    // comma nor name may appear.
    void writeRecord(const AvroSchema& schema, int depth)
    {
        // All fields are charged at once, including those that turn out null and leave no text.
        charge(std::int64_t(schema.fields.size()));
        m_out += '{';
        bool first = true;
        for (const orvanta::avro::AvroField& field : schema.fields) {
            const AvroSchema* fieldSchema = field.schema;
            int branch = -1;
            if (fieldSchema->type == AvroType::Union) {
                branch = readBranch(*fieldSchema);
                if (fieldSchema->branches[size_t(branch)]->type == AvroType::Null)
                    continue; // an absent field is left out
            } else if (fieldSchema->type == AvroType::Null) {
                // A null takes no bytes in the encoding, so skipping the field needs no move of
                // the position.
                continue;
            }
            if (!first)
                m_out += ',';
            first = false;
            writeFieldKey(m_out, field);
            // The branch index has already been consumed above; calling write here would read it a
            // second time. The depth equals the one writeUnion would have passed on.
            if (branch >= 0)
                writeBranch(*fieldSchema, branch, depth + 1);
            else
                write(*fieldSchema, depth + 1);
        }
        m_out += '}';
    }

    void writeUnion(const AvroSchema& schema, int depth)
    {
        const int branch = readBranch(schema);
        if (schema.branches[size_t(branch)]->type == AvroType::Null) {
            m_out += "null";
            return;
        }
        writeBranch(schema, branch, depth);
    }

    // As the value reader counts them.
    void charge(std::int64_t values)
    {
        // Compared before subtracting, so the remainder never drops below zero. The
        // std::length_error reaches the caller of writeAvroJson, since the slow route would meet
        // the same count.
        if (values > m_valuesLeft)
            throw std::length_error(orvanta::avro::AvroBinary::tooLargeText(m_budget));
        m_valuesLeft -= values;
    }

    // Returns an index that is within the branches, which lets callers use it without another
    // check.
    int readBranch(const AvroSchema& schema)
    {
        const std::int64_t index = readLong();
        if (index < 0 || size_t(index) >= schema.branches.size())
            throw NeedsValue();
        charge(1);
        return int(index);
    }

    void writeBranch(const AvroSchema& schema, int branch, int depth)
    {
        const AvroSchema& type = *schema.branches[size_t(branch)];
        m_out += '{';
        writeUnionMemberName(m_out, schema, type, branch);
        m_out += ':';
        write(type, depth + 1);
        m_out += '}';
    }

    // Avro text as the value code reads it: decoded as UTF-8, so invalid sequences are
    // replaced and a leading byte order mark is dropped.
    static bool isPlainUtf8(std::string_view bytes)
    {
        // Text with a byte order mark is treated as not plain, since copying it would keep a mark
        // that decoding removes.
        if (bytes.size() >= 3 && bytes[0] == '\xEF' && bytes[1] == '\xBB' && bytes[2] == '\xBF')
            return false;
        return QByteArrayView(bytes.data(), qsizetype(bytes.size())).isValidUtf8();
    }

    static void appendText(std::string& out, std::string_view bytes)
    {
        if (isPlainUtf8(bytes))
            out += bytes;
        else
            out += QString::fromUtf8(QByteArray(bytes.data(), qsizetype(bytes.size()))).toStdString();
    }

    void writeText(std::string_view bytes)
    {
        // The usual case writes straight from the input; only text that decoding would change is
        // copied first.
        if (isPlainUtf8(bytes)) {
            common::json::JsonStringWriter::append(m_out, bytes);
            return;
        }
        std::string text;
        appendText(text, bytes);
        common::json::JsonStringWriter::append(m_out, text);
    }

    // Decodes Avro's variable-length zigzag integer: seven bits a byte, lowest first, with the
    // high bit set while more follow. The bytes 0x80 0x01 give n = 128 and so 64; the single byte
    // 0x03 gives n = 3, whose low bit marks a negative number, and so -2.
    std::int64_t readLong()
    {
        std::uint64_t n = 0;
        // Ten bytes are the most a 64-bit number needs, with the last shifted by 63. A tenth byte
        // that still announces another one ends in NeedsValue.
        for (int shift = 0; shift < 70; shift += 7) {
            const auto byte = static_cast<std::uint8_t>(*take(1));
            n |= std::uint64_t(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return std::int64_t(n >> 1) ^ -std::int64_t(n & 1);
        }
        throw NeedsValue();
    }

    // Returns a pointer to the next count bytes and moves past them, or gives up if fewer remain.
    // The comparison is with the remainder and not with a sum, so a huge count cannot overflow.
    // The pointer refers to the caller's data and nothing is copied.
    const char* take(qsizetype count)
    {
        if (count < 0 || count > m_size - m_position)
            throw NeedsValue();
        const char* at = m_data + m_position;
        m_position += count;
        return at;
    }

    std::string_view readBytes()
    {
        const std::int64_t length = readLong();
        // Tested here on the full 64-bit length, before the cast to qsizetype could shorten it on
        // a narrower platform.
        if (length < 0 || length > m_size - m_position)
            throw NeedsValue();
        return std::string_view(take(qsizetype(length)), size_t(length));
    }

    // A negative count means that the block's size in bytes follows: for -3 and then 40, three
    // items are reported and the 40 is read only to move past it. Zero marks the end of the array
    // or map.
    std::int64_t readBlockCount()
    {
        std::int64_t count = readLong();
        if (count < 0) {
            // The smallest 64-bit number has no positive counterpart, so negating it would
            // overflow.
            if (count == std::numeric_limits<std::int64_t>::min())
                throw NeedsValue();
            count = -count;
            readLong();
        }
        // The whole block is charged before its items are read. Items such as nulls take no bytes,
        // so the data's length alone would not stop a short datum from claiming an enormous count.
        if (count > m_valuesLeft)
            throw NeedsValue();
        m_valuesLeft -= count;
        return count;
    }

    const char* m_data;
    qsizetype m_size;
    qsizetype m_position;
    // Keeps the starting figure for the error message, while m_valuesLeft is the one that runs
    // down.
    std::int64_t m_budget;
    std::int64_t m_valuesLeft;
    std::size_t m_maxText;
    std::string& m_out;
};

} // namespace

std::string JsonAvroConversion::writeAvroJson(const AvroValue& value, const AvroSchema& schema)
{
    std::string out;
    writeAvroJson(value, schema, out);
    return out;
}

void JsonAvroConversion::writeAvroJson(
    const AvroValue& value, const AvroSchema& schema, std::string& out, std::size_t maxBytes)
{
    writeJson(value, schema, 0, out, maxBytes);
}

// Tries the direct route from bytes to text. True means the datum has been appended to out; false
// means the caller must go through a value, and must first drop what was added to out, as the
// attempt may have stopped midway.
bool JsonAvroConversion::writeAvroJson(
    const AvroSchema& schema, const char* data, qsizetype size, qsizetype position, std::string& out)
{
    try {
        BinaryJsonWriter(data, size, position, out).writeDatum(schema);
        return true;
    } catch (const std::bad_alloc&) {
        // Without this clause the catch-all below would turn a lack of memory into a request for
        // the slower route, which needs more of it.
        throw;
    } catch (const std::length_error&) {
        throw; // too large: the value would be no smaller
    } catch (...) {
        return false;
    }
}

// For 1000 bytes outside any page budget, the names get 1048576 + 64000 = 1112576 and the text
// 8000, together 1120576. A negative size counts as zero.
std::size_t JsonAvroConversion::textBudget(qsizetype datumBytes)
{
    // Text and bytes take at most six characters a byte. Names of fields and
    // branches come from the schema: their allowance grows with the datum, up
    // to a cap, and is no more than what the page has left.
    constexpr std::size_t kNames = 1024 * 1024;
    constexpr std::size_t kNamesPerByte = 64;
    constexpr std::size_t kMaxNames = 16 * 1024 * 1024;
    const std::size_t bytes = std::size_t(std::max<qsizetype>(datumBytes, 0));
    // The cap is reached at 245760 bytes. Testing against the quotient first means the product is
    // formed only for sizes below that, where it cannot overflow.
    std::size_t names = bytes >= (kMaxNames - kNames) / kNamesPerByte ? kMaxNames : kNames + bytes * kNamesPerByte;
    if (const DecodedTextBudget* page = DecodedTextBudget::current())
        names = std::min(names, page->left());
    return bytes * DecodedTextBudget::kCharsPerByte + names;
}

} // namespace orvanta::pt::jsonschema
