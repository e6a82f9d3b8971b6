/*
 * Converts between JSON trees and Avro values by walking the schema recursively, with the same
 * depth limit in both directions. convertJsonToAvro() parses text and passes the tree to
 * convert(), which checks the node kinds against the schema; convertAvroToJson() goes the other
 * way through toJson(). A non-null union value is an object with one member named after its
 * branch, so convertUnion() and selectUnionTypeFieldName() must agree on names. Logical types on
 * string, bytes, fixed, int and long go to LogicalTypeConversion. Unfit JSON raises
 * JsonAvroConversionException, while mismatches found between a value and its schema raise
 * std::invalid_argument.
 */
#include "pt/jsonschema/JsonAvroConversion.h"

#include "avro/AvroBinary.h"
#include "pt/exception/JsonAvroConversionException.h"
#include "pt/jsonschema/LogicalTypeConversion.h"

#include <cmath>
#include <limits>
#include <optional>

namespace orvanta::pt::jsonschema {

using orvanta::avro::AvroSchema;
using orvanta::avro::AvroType;
using orvanta::avro::AvroValue;
using exception::JsonAvroConversionException;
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

std::optional<double> nonFiniteFromJson(const JsonNode& node)
{
    // An empty result sends the caller on to its ordinary number checks, where any other string is
    // refused with the usual type error.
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
    throw JsonAvroConversionException(QStringLiteral("%1 node has unexpected type, allowed types [%2], actual type %3")
                                          .arg(node.toQString(), names.join(QStringLiteral(", ")),
                                               JsonNode::kindName(node.kind())));
}

// Tells number kinds apart within a NUMBER node; callers first check with assertJsonType() that
// the node is a number.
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
    // One byte per UTF-16 unit: U+00E9 becomes the byte E9, U+20AC becomes '?', and a character
    // beyond U+FFFF, being a surrogate pair, becomes two '?'. The size check for fixed values
    // counts these bytes.
    for (const QChar c : text)
        out.append(c.unicode() <= 0xFF ? char(c.unicode()) : '?');
    return out;
}

// The inverse of latin1(): the 256 byte values map to U+0000 to U+00FF, so binary data survives
// the way to JSON and back unchanged.
std::string fromLatin1(const QByteArray& bytes) { return QString::fromLatin1(bytes).toStdString(); }

void checkDepth(int depth)
{
    // A depth equal to the limit is still accepted. The check bounds the recursion and so the use
    // of the stack.
    if (depth > JsonAvroConversion::kMaxDepth)
        throw JsonAvroConversionException(
            QStringLiteral("Value is nested deeper than %1 levels").arg(JsonAvroConversion::kMaxDepth));
}

AvroValue convertUnion(const JsonNode& node, const AvroSchema& schema, int depth)
{
    // Null is written bare, without the wrapping object. In a union without a null branch it falls
    // through and fails the object check.
    if (node.isNull() && schema.isNullable())
        return AvroValue::null();
    assertJsonType(node, {Kind::OBJECT});
    if (node.members().size() != 1)
        throw JsonAvroConversionException(
            QStringLiteral("UNION field value should be an object with single field == type name"));
    const QString key = QString::fromStdString(node.members().front().first);
    const JsonNode& branchJson = node.members().front().second;
    QList<int> candidates;
    // A full name decides at once, even if an earlier branch matched by short name; short names
    // are collected and count only when exactly one matches. With branches a.Item and b.Item, the
    // key "b.Item" selects the second, while "Item" has two candidates and is refused.
    for (size_t i = 0; i < schema.branches.size(); ++i) {
        const AvroSchema& branch = *schema.branches[i];
        if (branch.getFullName() == key) {
            // The union takes a level of its own: a string in a union field of a top-level record
            // is converted at depth 2.
            AvroValue value = JsonAvroConversion::convert(branchJson, branch, depth + 1);
            // The index is kept in the value so that unionBranch() can later take this branch
            // without having to find it by trial.
            value.branch = int(i);
            return value;
        }
        if (branch.getName() == key)
            candidates << int(i);
    }
    if (candidates.size() == 1) {
        AvroValue value = JsonAvroConversion::convert(branchJson, *schema.branches[size_t(candidates.first())], depth + 1);
        value.branch = candidates.first();
        return value;
    }
    if (candidates.size() > 1)
        throw JsonAvroConversionException(
            QStringLiteral("Can't select type within union for value '%1'. Provide full type name.").arg(node.toQString()));
    QStringList branches;
    for (const AvroSchema* branch : schema.branches)
        branches << QString::fromStdString(branch->toJson());
    throw JsonAvroConversionException(QStringLiteral("json value '%1' is cannot be converted to any of union types [%2]")
                                          .arg(node.toQString(), branches.join(QStringLiteral(", "))));
}

} // namespace

AvroValue JsonAvroConversion::convertJsonToAvro(const QString& json, const AvroSchema& schema)
{
    JsonNode node;
    try {
        // The parser gets the same depth limit, so text nested too deeply is stopped before a tree
        // for convert() exists. Its std::invalid_argument is replaced by the exception type that
        // callers of the conversion handle.
        node = JsonNode::parse(json.toStdString(), false, kMaxDepth);
    } catch (const std::invalid_argument&) {
        throw JsonAvroConversionException(QStringLiteral("String is not a valid json"));
    }
    return convert(node, schema);
}

AvroValue JsonAvroConversion::convert(const JsonNode& node, const AvroSchema& schema, int depth)
{
    checkDepth(depth);
    // A logical type on any other base type, such as a record, is ignored and the value is
    // converted by its base type. On these five an unsupported one is an error and does not fall
    // back to the base type.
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
        assertJsonType(node, {Kind::OBJECT});
        AvroValue record = AvroValue::ofRecord(&schema);
        // The walk follows the schema's fields, so members of the object that match no field are
        // not looked at. For a missing or null member the item keeps what ofRecord() put there,
        // and no error is raised at this point.
        for (size_t i = 0; i < schema.fields.size(); ++i) {
            const JsonNode* member = node.member(schema.fields[i].name.toStdString());
            if (member && !member->isNull())
                (*record.items)[i] = convert(*member, *schema.fields[i].schema, depth + 1);
        }
        return record;
    }
    case AvroType::Enum: {
        assertJsonType(node, {Kind::STRING});
        const QString symbol = QString::fromStdString(node.text());
        // Symbols are compared exactly, including case.
        if (!schema.symbols.contains(symbol))
            throw JsonAvroConversionException(QStringLiteral("%1 is not a part of enum symbols [%2]")
                                                  .arg(symbol, QLatin1Char('[') + schema.symbols.join(QStringLiteral(", "))
                                                                   + QLatin1Char(']')));
        return AvroValue::ofEnum(&schema, symbol);
    }
    case AvroType::Array: {
        assertJsonType(node, {Kind::ARRAY});
        std::vector<AvroValue> elements;
        elements.reserve(node.elements().size());
        for (const JsonNode& element : node.elements())
            elements.push_back(convert(element, *schema.items, depth + 1));
        return AvroValue::ofArray(std::move(elements));
    }
    case AvroType::Map: {
        assertJsonType(node, {Kind::OBJECT});
        std::vector<std::pair<QString, AvroValue>> entries;
        for (const auto& [key, value] : node.members())
            entries.emplace_back(QString::fromStdString(key), convert(value, *schema.values, depth + 1));
        return AvroValue::ofMap(std::move(entries));
    }
    case AvroType::Union:
        return convertUnion(node, schema, depth);
    case AvroType::Fixed: {
        assertJsonType(node, {Kind::STRING});
        // The size is compared after the conversion to bytes, so a fixed type of size 4 needs a
        // string of four UTF-16 units, whatever its length in UTF-8.
        QByteArray bytes = latin1(node.text());
        if (bytes.size() != schema.fixedSize)
            throw JsonAvroConversionException(QStringLiteral("Fixed field has unexpected size %1 (should be %2)")
                                                  .arg(bytes.size())
                                                  .arg(schema.fixedSize));
        return AvroValue::ofFixed(&schema, std::move(bytes));
    }
    case AvroType::String:
        assertJsonType(node, {Kind::STRING});
        return AvroValue::ofString(QString::fromStdString(node.text()));
    case AvroType::Bytes:
        assertJsonType(node, {Kind::STRING});
        return AvroValue::ofBytes(latin1(node.text()));
    case AvroType::Int:
        assertJsonType(node, {Kind::NUMBER});
        // The cast to 32 bits below relies on this check: a number of kind LONG is refused here
        // and not cut off.
        assertJsonNumberType(node, {NumberKind::INT});
        return AvroValue::ofInt(std::int32_t(node.intValue()));
    case AvroType::Long:
        assertJsonType(node, {Kind::NUMBER});
        // INT is accepted as well because a small number in the text need not carry the wider
        // kind; intValue() serves both.
        assertJsonNumberType(node, {NumberKind::LONG, NumberKind::INT});
        return AvroValue::ofLong(node.intValue());
    case AvroType::Float:
        // Must come before the type check, which would refuse the strings that stand for
        // non-finite numbers.
        if (const auto special = nonFiniteFromJson(node))
            return AvroValue::ofFloat(float(*special));
        assertJsonType(node, {Kind::NUMBER});
        // Numbers of an integer kind are refused for Float and Double; there is no silent widening
        // from INT or LONG.
        assertJsonNumberType(node, {NumberKind::DOUBLE, NumberKind::FLOAT});
        return AvroValue::ofFloat(float(node.doubleValue()));
    case AvroType::Double:
        if (const auto special = nonFiniteFromJson(node))
            return AvroValue::ofDouble(*special);
        assertJsonType(node, {Kind::NUMBER});
        assertJsonNumberType(node, {NumberKind::DOUBLE, NumberKind::FLOAT});
        return AvroValue::ofDouble(node.doubleValue());
    case AvroType::Boolean:
        assertJsonType(node, {Kind::BOOLEAN});
        return AvroValue::ofBoolean(node.boolValue());
    case AvroType::Null:
        assertJsonType(node, {Kind::NULL_NODE});
        return AvroValue::null();
    }
    // The switch has no default branch and its cases return or throw, so this is reached only for
    // a type value outside them.
    throw std::logic_error("unknown Avro type");
}

QString JsonAvroConversion::selectUnionTypeFieldName(const AvroSchema& unionSchema, const AvroSchema& branch,
                                                     int position)
{
    // With null as one of two branches there is a single other branch, so its short name cannot be
    // ambiguous.
    if (unionSchema.branches.size() == 2 && unionSchema.isNullable())
        return branch.getName();
    // The full name is needed when another branch shares the short one: a.Item and b.Item are
    // written in full, whereas a.Item next to b.Order becomes "Item". Comparing by position keeps
    // the branch from being matched against itself. convertUnion() accepts either form when
    // reading back.
    for (size_t i = 0; i < unionSchema.branches.size(); ++i)
        if (int(i) != position && unionSchema.branches[i]->getName() == branch.getName())
            return branch.getFullName();
    return branch.getName();
}

namespace {

JsonNode toJson(const AvroValue& value, const AvroSchema& schema, int depth);

const AvroSchema* unionBranch(const AvroSchema& schema, const AvroValue& value, int* position)
{
    // An index recorded in the value, as convertUnion() does, takes precedence; one that is
    // negative or out of range leads to the search below.
    if (value.branch >= 0 && size_t(value.branch) < schema.branches.size()) {
        *position = value.branch;
        return schema.branches[size_t(value.branch)];
    }
    // Resolve by the value's kind, as the encoder does.
    QByteArray scratch;
    for (size_t i = 0; i < schema.branches.size(); ++i) {
        // A union of just this branch lets the encoder itself judge whether the value fits. It
        // throws std::invalid_argument when it does not, and the next branch is tried. The first
        // branch that encodes wins, so the order of branches matters for values that fit several.
        AvroSchema single;
        single.type = AvroType::Union;
        single.branches = {schema.branches[i]};
        try {
            // The encoded bytes are not used; the buffer is emptied so that failed attempts do not
            // pile up.
            scratch.clear();
            orvanta::avro::AvroBinary::write(single, value, scratch);
            *position = int(i);
            return schema.branches[i];
        } catch (const std::invalid_argument&) {
        }
    }
    throw std::invalid_argument("Not in union " + schema.toJson());
}

JsonNode toJson(const AvroValue& value, const AvroSchema& schema, int depth)
{
    checkDepth(depth);
    // Handled before the schema is looked at, so a null in a union becomes a bare null and not a
    // wrapped one, the form convertUnion() expects.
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
        // Bounded by both sizes, so a record with fewer items than the schema has fields yields
        // just the members it has.
        for (size_t i = 0; i < schema.fields.size() && i < value.items->size(); ++i) {
            const AvroValue& field = (*value.items)[i];
            // Null fields are left out of the object. convert() treats a missing member like a
            // null one, so both forms read back alike.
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
        if (value.entries)
            for (const auto& [key, entry] : *value.entries)
                object.set(key.toStdString(), toJson(entry, *schema.values, depth + 1));
        return object;
    }
    case AvroType::Union: {
        int position = 0;
        const AvroSchema* branch = unionBranch(schema, value, &position);
        JsonNode object = JsonNode::object();
        // The same value is converted again, now with the branch's schema. Avro does not allow a
        // union directly inside a union, so the recorded branch index is not applied a second
        // time.
        object.appendMember(JsonAvroConversion::selectUnionTypeFieldName(schema, *branch, position).toStdString(),
                            toJson(value, *branch, depth + 1));
        return object;
    }
    case AvroType::Fixed:
    case AvroType::Bytes:
        // Either byte kind is accepted for either schema type, as both keep their data in the same
        // field.
        if (value.kind != AvroValue::Kind::Fixed && value.kind != AvroValue::Kind::Bytes)
            throw std::invalid_argument("Not bytes");
        return JsonNode::string(fromLatin1(value.bytes));
    case AvroType::Int:
    case AvroType::Long:
        return JsonNode::integer(value.number);
    case AvroType::Float:
        // Narrowing first gives the number that a 32-bit float really holds: 0.1 goes on as about
        // 0.10000000149, not as the double 0.1. A value too large for a float must not get this
        // far as a finite double.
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

JsonNode JsonAvroConversion::convertAvroToJson(const AvroValue& value, const AvroSchema& schema)
{
    return toJson(value, schema, 0);
}

} // namespace orvanta::pt::jsonschema
