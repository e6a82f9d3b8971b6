/*
 * Parses Avro schema JSON into a tree of AvroSchema nodes and writes such a tree back as JSON. A
 * ParsedAvroSchema owns the nodes, which point at one another with plain pointers, so a schema
 * must not be used after its owner is gone. One AvroSchemaParser serves all texts of a parse and
 * remembers named types, so dependencies have to come before the texts that refer to them. Invalid
 * schemas raise std::invalid_argument with a shortened quote of the text, whereas a misused
 * logical type is dropped without an error.
 */
#include "avro/AvroSchema.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace orvanta::avro {

using Json = nlohmann::ordered_json;

// The views refer to string literals, so they stay valid for the whole run. A number outside the
// enumeration gives an empty view.
std::string_view AvroSchema::typeNameView(AvroType type)
{
    switch (type) {
    case AvroType::Null:
        return "null";
    case AvroType::Boolean:
        return "boolean";
    case AvroType::Int:
        return "int";
    case AvroType::Long:
        return "long";
    case AvroType::Float:
        return "float";
    case AvroType::Double:
        return "double";
    case AvroType::Bytes:
        return "bytes";
    case AvroType::String:
        return "string";
    case AvroType::Record:
        return "record";
    case AvroType::Enum:
        return "enum";
    case AvroType::Array:
        return "array";
    case AvroType::Map:
        return "map";
    case AvroType::Union:
        return "union";
    case AvroType::Fixed:
        return "fixed";
    }
    return {};
}

QString AvroSchema::typeName(AvroType type)
{
    const std::string_view name = typeNameView(type);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

QString AvroSchema::getName() const
{
    return isNamed() ? name : typeName(type);
}

QString AvroSchema::getFullName() const
{
    if (!isNamed())
        return typeName(type);
    // An empty namespace adds no dot, so the result matches the key under which the parser stores
    // and looks up the type.
    return nameSpace.isEmpty() ? name : nameSpace + QLatin1Char('.') + name;
}

bool AvroSchema::isNullable() const
{
    if (type == AvroType::Null)
        return true;
    // One level is enough, because the parser refuses a union directly inside a union.
    if (type == AvroType::Union)
        for (const AvroSchema* branch : branches)
            if (branch->type == AvroType::Null)
                return true;
    return false;
}

int AvroSchema::fieldIndex(const QString& fieldName) const
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == fieldName)
            return int(i);
    return -1;
}

namespace {

// Writes a named type in full at its first appearance and by full name after that. The defined set
// works by node address and is shared by the whole recursion, so the order of the walk decides
// where the definition stands.
Json toJsonNode(const AvroSchema& schema, std::set<const AvroSchema*>& defined)
{
    if (schema.isNamed()) {
        if (defined.count(&schema))
            return schema.getFullName().toStdString();
        // Must happen before the fields are visited: a record that contains itself then finds its
        // own name and the recursion ends.
        defined.insert(&schema);
        Json node = Json::object();
        node["type"] = AvroSchema::typeName(schema.type).toStdString();
        node["name"] = schema.name.toStdString();
        if (!schema.nameSpace.isEmpty())
            node["namespace"] = schema.nameSpace.toStdString();
        if (schema.type == AvroType::Record) {
            Json fields = Json::array();
            for (const AvroField& field : schema.fields)
                fields.push_back(
                    Json { { "name", field.name.toStdString() }, { "type", toJsonNode(*field.schema, defined) } });
            node["fields"] = fields;
        } else if (schema.type == AvroType::Enum) {
            Json symbols = Json::array();
            for (const QString& symbol : schema.symbols)
                symbols.push_back(symbol.toStdString());
            node["symbols"] = symbols;
        } else {
            node["size"] = schema.fixedSize;
        }
        if (schema.logicalType) {
            node["logicalType"] = schema.logicalType->toStdString();
            if (*schema.logicalType == QLatin1String("decimal")) {
                node["precision"] = schema.precision;
                node["scale"] = schema.scale;
            }
        }
        return node;
    }
    switch (schema.type) {
    case AvroType::Union: {
        Json branches = Json::array();
        for (const AvroSchema* branch : schema.branches)
            branches.push_back(toJsonNode(*branch, defined));
        return branches;
    }
    case AvroType::Array:
        // A braced list whose elements are all pairs starting with a string becomes a JSON object,
        // here {"type":"array","items":...}.
        return Json { { "type", "array" }, { "items", toJsonNode(*schema.items, defined) } };
    case AvroType::Map:
        return Json { { "type", "map" }, { "values", toJsonNode(*schema.values, defined) } };
    default:
        break;
    }
    // Without a logical type the short form does: "int" as against
    // {"type":"int","logicalType":"date"}.
    if (!schema.logicalType)
        return AvroSchema::typeName(schema.type).toStdString();
    Json node { { "type", AvroSchema::typeName(schema.type).toStdString() },
        { "logicalType", schema.logicalType->toStdString() } };
    if (*schema.logicalType == QLatin1String("decimal")) {
        node["precision"] = schema.precision;
        node["scale"] = schema.scale;
    }
    return node;
}

} // namespace

// Starts with an empty set on each call, so the text is complete in itself. It holds what the
// model keeps; other attributes of the source JSON do not come back.
std::string AvroSchema::toJson() const
{
    std::set<const AvroSchema*> defined;
    return toJsonNode(*this, defined).dump();
}

namespace {

// JSON nesting accepted in a schema text: far beyond any schema within the
// parser's own depth bound, well within the stack of a thread.
constexpr int kMaxJsonNesting = 1000;
// Characters of the schema text quoted in an error.
constexpr std::size_t kMaxQuoted = 200;

std::string cut(std::string text)
{
    if (text.size() <= kMaxQuoted)
        return text;
    // The limit counts bytes. If a two-byte character starts at byte 199, byte 200 is a
    // continuation byte and the cut moves back to 199, so the message stays valid UTF-8.
    std::size_t end = kMaxQuoted;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end; // not inside a UTF-8 sequence
    text.resize(end);
    return text + "...";
}

// The start of a node's text, for an error.
std::string shown(const Json& node)
{
    return cut(node.dump());
}

} // namespace

// Nodes are allocated one by one, so their addresses hold while the vector grows. The returned
// pointer is for filling in the node; ownership stays here.
AvroSchema* ParsedAvroSchema::newNode()
{
    m_nodes.push_back(std::make_unique<AvroSchema>());
    return m_nodes.back().get();
}

// Recursive descent over the JSON tree. Nodes go into m_target, which must outlive the parser, and
// m_named collects the named types met so far.
class AvroSchemaParser
{
public:
    explicit AvroSchemaParser(ParsedAvroSchema& target)
        : m_target(target)
    { }

    // A JSON string is a name, an array is a union, and an object is a definition. The enclosing
    // namespace is passed down because names without a dot depend on it.
    const AvroSchema* parse(const Json& node, const QString& enclosingNamespace, int depth = 0)
    {
        if (depth > 200)
            throw std::invalid_argument("Avro schema is nested too deeply");
        if (node.is_string())
            return byName(QString::fromStdString(node.get<std::string>()), enclosingNamespace);
        if (node.is_array()) {
            AvroSchema* schema = m_target.newNode();
            schema->type = AvroType::Union;
            std::set<QString> seen;
            for (const Json& branch : node) {
                const AvroSchema* parsed = parse(branch, enclosingNamespace, depth + 1);
                if (parsed->type == AvroType::Union)
                    throw std::invalid_argument("Nested union: " + shown(node));
                // Unnamed types count by base type alone, so two arrays, or a plain string beside
                // a uuid string, are duplicates. Records, enums and fixed may appear several times
                // under different full names.
                const QString key = parsed->isNamed() ? parsed->getFullName() : AvroSchema::typeName(parsed->type);
                if (!seen.insert(key).second)
                    throw std::invalid_argument("Duplicate in union:" + key.toStdString());
                schema->branches.push_back(parsed);
            }
            return schema;
        }
        // This check has to come first: reading a missing key from a const JSON object is
        // undefined behaviour.
        if (!node.is_object() || !node.contains("type"))
            throw std::invalid_argument("No type: " + shown(node));
        const Json& typeNode = node["type"];
        // The type may itself be a definition or a union, as in
        // {"type":{"type":"array","items":"int"}}; the inner schema is then the result.
        if (!typeNode.is_string())
            return withLogicalType(parse(typeNode, enclosingNamespace, depth + 1), node);
        const std::string type = typeNode.get<std::string>();
        if (type == "record" || type == "error" || type == "enum" || type == "fixed")
            return parseNamed(node, type, enclosingNamespace, depth);
        if (type == "array") {
            AvroSchema* schema = m_target.newNode();
            schema->type = AvroType::Array;
            if (!node.contains("items"))
                throw std::invalid_argument("Array has no items type: " + shown(node));
            schema->items = parse(node["items"], enclosingNamespace, depth + 1);
            return schema;
        }
        if (type == "map") {
            AvroSchema* schema = m_target.newNode();
            schema->type = AvroType::Map;
            if (!node.contains("values"))
                throw std::invalid_argument("Map has no values type: " + shown(node));
            schema->values = parse(node["values"], enclosingNamespace, depth + 1);
            return schema;
        }
        const std::optional<AvroType> primitive = primitiveType(type);
        // A word that is neither a primitive nor a keyword must be a type defined earlier, as in
        // {"type":"Id"}.
        if (!primitive)
            return withLogicalType(byName(QString::fromStdString(type), enclosingNamespace), node);
        AvroSchema* schema = m_target.newNode();
        schema->type = *primitive;
        applyLogicalType(*schema, node);
        return schema;
    }

private:
    static std::optional<AvroType> primitiveType(const std::string& name)
    {
        static const std::map<std::string, AvroType> types {
            { "null", AvroType::Null },
            { "boolean", AvroType::Boolean },
            { "int", AvroType::Int },
            { "long", AvroType::Long },
            { "float", AvroType::Float },
            { "double", AvroType::Double },
            { "bytes", AvroType::Bytes },
            { "string", AvroType::String },
        };
        const auto it = types.find(name);
        if (it == types.end())
            return std::nullopt;
        return it->second;
    }

    // Returns the schema as it is: a logicalType beside a nested definition or a name has no
    // effect. Named nodes are shared by their uses, so changing one here would change it
    // everywhere.
    const AvroSchema* withLogicalType(const AvroSchema* schema, const Json&) { return schema; }

    const AvroSchema* byName(const QString& name, const QString& enclosingNamespace)
    {
        if (const auto primitive = primitiveType(name.toStdString())) {
            // Primitives get a fresh node for each mention, while named types below return the one
            // shared node.
            AvroSchema* schema = m_target.newNode();
            schema->type = *primitive;
            return schema;
        }
        // A name without a dot is tried in the enclosing namespace first and then as written: Id
        // inside shop looks for shop.Id, then for Id.
        if (!name.contains(QLatin1Char('.')) && !enclosingNamespace.isEmpty()) {
            const auto it = m_named.find(enclosingNamespace + QLatin1Char('.') + name);
            if (it != m_named.end())
                return it->second;
        }
        const auto it = m_named.find(name);
        if (it != m_named.end())
            return it->second;
        throw std::invalid_argument("Undefined name: \"" + name.toStdString() + "\"");
    }

    static int intMember(const Json& node, const char* key, int fallback)
    {
        if (!node.contains(key))
            return fallback;
        const Json& value = node[key];
        // The -1 for a member that is not an integer fails the range checks in applyLogicalType,
        // so such a decimal loses its logical type.
        if (!value.is_number_integer())
            return -1;
        return value.get<int>();
    }

    // Keeps a logical type only when the schema model knows it and its use is valid.
    static void applyLogicalType(AvroSchema& schema, const Json& node)
    {
        if (!node.contains("logicalType") || !node["logicalType"].is_string())
            return;
        const QString logical = QString::fromStdString(node["logicalType"].get<std::string>());
        bool valid = false;
        if (logical == QLatin1String("decimal")) {
            if (schema.type == AvroType::Bytes || schema.type == AvroType::Fixed) {
                const int precision = intMember(node, "precision", 0);
                const int scale = intMember(node, "scale", 0);
                // A missing precision reads as 0 and is refused, while a missing scale is a valid
                // 0.
                valid = precision > 0 && scale >= 0 && scale <= precision;
                // Depends on fixedSize being set already. A fixed of 4 bytes has 31 bits beside
                // the sign, and 31 * 0.30103 = 9.33, so 9 digits are the most it takes.
                if (valid && schema.type == AvroType::Fixed) {
                    // The largest precision a fixed of that size can hold.
                    const double maxPrecision = std::floor(std::log10(2) * (8.0 * schema.fixedSize - 1));
                    valid = precision <= maxPrecision;
                }
                if (valid) {
                    schema.precision = precision;
                    schema.scale = scale;
                }
            }
        } else if (logical == QLatin1String("uuid")) {
            valid = schema.type == AvroType::String;
        } else if (logical == QLatin1String("date") || logical == QLatin1String("time-millis")) {
            valid = schema.type == AvroType::Int;
        } else if (logical == QLatin1String("time-micros") || logical == QLatin1String("timestamp-millis")
            || logical == QLatin1String("timestamp-micros") || logical == QLatin1String("local-timestamp-millis")
            || logical == QLatin1String("local-timestamp-micros")) {
            valid = schema.type == AvroType::Long;
        }
        if (valid)
            schema.logicalType = logical;
    }

    const AvroSchema* parseNamed(
        const Json& node, const std::string& type, const QString& enclosingNamespace, int depth)
    {
        if (!node.contains("name") || !node["name"].is_string())
            throw std::invalid_argument("No name in schema: " + shown(node));
        QString name = QString::fromStdString(node["name"].get<std::string>());
        QString space = enclosingNamespace;
        if (node.contains("namespace") && node["namespace"].is_string())
            space = QString::fromStdString(node["namespace"].get<std::string>());
        // A dotted name beats the namespace attribute, which in turn beats the enclosing
        // namespace: a.b.C gives namespace a.b and name C.
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0) {
            space = name.left(dot);
            name = name.mid(dot + 1);
        }
        AvroSchema* schema = m_target.newNode();
        schema->name = name;
        schema->nameSpace = space;
        // The type must be set before getFullName is called, since that returns the bare type name
        // for a node that is not a named type.
        schema->type = type == "enum" ? AvroType::Enum : type == "fixed" ? AvroType::Fixed : AvroType::Record;
        const QString fullName = schema->getFullName();
        if (m_named.count(fullName))
            throw std::invalid_argument("Can't redefine: " + fullName.toStdString());
        // Registered before the fields are parsed, so a record can refer to itself, for example a
        // Node with a field of type ["null","Node"].
        m_named[fullName] = schema;
        if (type == "record" || type == "error") {
            schema->type = AvroType::Record;
            if (!node.contains("fields") || !node["fields"].is_array())
                throw std::invalid_argument("Record has no fields: " + shown(node));
            std::set<QString> names;
            for (const Json& field : node["fields"]) {
                if (!field.is_object() || !field.contains("name") || !field["name"].is_string()
                    || !field.contains("type"))
                    throw std::invalid_argument("Invalid field: " + shown(field));
                AvroField parsed;
                parsed.utf8Name = field["name"].get<std::string>();
                parsed.name = QString::fromStdString(parsed.utf8Name);
                // The name as a quoted and escaped JSON key with its colon, so the field id gives
                // "id": here.
                parsed.jsonKey = Json(parsed.utf8Name).dump() + ':';
                if (!names.insert(parsed.name).second)
                    throw std::invalid_argument(
                        "Duplicate field " + parsed.name.toStdString() + " in record " + fullName.toStdString());
                // Fields resolve their types in the namespace of this record, not in the one
                // around it.
                parsed.schema = parse(field["type"], space, depth + 1);
                schema->fields.push_back(parsed);
            }
        } else if (type == "enum") {
            schema->type = AvroType::Enum;
            if (!node.contains("symbols") || !node["symbols"].is_array())
                throw std::invalid_argument("Enum has no symbols: " + shown(node));
            for (const Json& symbol : node["symbols"]) {
                if (!symbol.is_string())
                    throw std::invalid_argument("Enum symbol is not a string: " + shown(symbol));
                schema->symbols << QString::fromStdString(symbol.get<std::string>());
            }
        } else {
            schema->type = AvroType::Fixed;
            if (!node.contains("size") || !node["size"].is_number_integer() || node["size"].get<int>() < 0)
                throw std::invalid_argument("Invalid or no size: " + shown(node));
            // Has to precede applyLogicalType, which derives the largest decimal precision from
            // the size.
            schema->fixedSize = node["size"].get<int>();
            applyLogicalType(*schema, node);
        }
        return schema;
    }

    ParsedAvroSchema& m_target;
    // Keyed by full name and kept across all texts of one parse, so a type defined in a dependency
    // cannot be defined again in the main text.
    std::map<QString, AvroSchema*> m_named;
};

std::shared_ptr<const ParsedAvroSchema> ParsedAvroSchema::parse(
    const std::string& json, const std::vector<std::string>& dependencies)
{
    auto parsed = std::make_shared<ParsedAvroSchema>();
    AvroSchemaParser parser(*parsed);
    const auto parseText = [&](const std::string& text) {
        Json node;
        // Runs while the text is being parsed, so nesting is refused before the whole tree exists.
        // Its exception is not a parse_error and passes through the catch below.
        const Json::parser_callback_t boundedDepth = [](int depth, Json::parse_event_t, Json&) {
            if (depth > kMaxJsonNesting)
                throw std::invalid_argument(
                    "Avro schema is nested too deeply: more than " + std::to_string(kMaxJsonNesting) + " levels");
            return true;
        };
        try {
            node = Json::parse(text, boundedDepth);
        } catch (const Json::parse_error& e) {
            throw std::invalid_argument(cut(std::string("Invalid Avro schema JSON: ") + e.what()));
        }
        return parser.parse(node, QString());
    };
    // The returned schemas are dropped, but their nodes stay in parsed and their names in parser.
    // Order matters: a dependency can use just the types of those before it.
    for (const std::string& dependency : dependencies)
        parseText(dependency);
    // The main text may be a mere name in quotes, in which case the root is a node that a
    // dependency defined.
    parsed->m_root = parseText(json);
    // The stored text is generated from the tree, with types from dependencies written in full
    // where they are first used, so it can be parsed without them.
    parsed->m_text = parsed->m_root->toJson();
    return parsed;
}

} // namespace orvanta::avro
