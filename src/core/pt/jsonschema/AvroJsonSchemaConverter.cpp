/*
 * Turns an Avro schema into a JSON Schema document. convertSchema walks the Avro tree recursively
 * and returns a FieldSchema node for each schema it is given, delegating records and unions to
 * their own functions. A Definitions map is passed through the whole walk: records register
 * themselves there by full name, and later uses of the same name become references. convert starts
 * the walk, then copies the parts of the root node that belong at the top level into the document
 * and moves the collected definitions in last.
 */
#include "pt/jsonschema/AvroJsonSchemaConverter.h"

#include "pt/jsonschema/LogicalTypeConversion.h"

#include <stdexcept>

namespace orvanta::pt::jsonschema {

using orvanta::avro::AvroSchema;
using orvanta::avro::AvroType;

namespace {

using Definitions = std::map<QString, FieldSchema::Ptr>;

// Used both for leaf nodes and for the top-level type of the document. Int and Long share INTEGER,
// as JSON Schema does not tell integer widths apart.
JsonType convertType(const AvroSchema& schema)
{
    switch (schema.type) {
    case AvroType::Null:
        return JsonType::simple(JsonType::Type::NULL_TYPE);
    case AvroType::Boolean:
        return JsonType::simple(JsonType::Type::BOOLEAN);
    case AvroType::Int:
    case AvroType::Long:
        return JsonType::simple(JsonType::Type::INTEGER);
    case AvroType::Float:
    case AvroType::Double:
    case AvroType::Fixed:
        return JsonType::simple(JsonType::Type::NUMBER);
    case AvroType::String:
    case AvroType::Bytes:
        return JsonType::simple(JsonType::Type::STRING);
    case AvroType::Enum:
        return JsonType::enumeration(schema.symbols);
    case AvroType::Array:
        return JsonType::simple(JsonType::Type::ARRAY);
    case AvroType::Map:
    case AvroType::Record:
        return JsonType::simple(JsonType::Type::OBJECT);
    case AvroType::Union:
        break;
    }
    return JsonType::simple(JsonType::Type::STRING);
}

// Returns null when no conversion is found, which tells convertSchema to go on with the plain Avro
// type. A conversion with an empty format is described as a number, the others as a string
// carrying that format.
FieldSchema::Ptr logicalFragment(const AvroSchema& schema)
{
    const auto conversion = LogicalTypeConversion::find(schema);
    if (!conversion)
        return nullptr;
    const QString format = LogicalTypeConversion::jsonSchemaFormat(*conversion);
    if (format.isEmpty())
        return FieldSchema::simple(JsonType::simple(JsonType::Type::NUMBER));
    return FieldSchema::simple(JsonType::simple(JsonType::Type::STRING, { { "format", format.toStdString() } }));
}

FieldSchema::Ptr convertSchema(const AvroSchema& schema, Definitions& definitions, bool isRoot, int depth);

// Gives a nested record as a reference and the root record inline. For a root record Node with a
// field next of type [null, Node], the second meeting finds the name registered and yields
// "#/definitions/Node" instead of recursing forever.
FieldSchema::Ptr createObjectSchema(const AvroSchema& schema, Definitions& definitions, bool isRoot, int depth)
{
    const QString name = schema.getFullName();
    if (definitions.count(name))
        return FieldSchema::ref(QStringLiteral("#/definitions/%1").arg(name));
    // The placeholder must be in place before the fields are converted, because its presence is
    // what stops a record that contains itself. It is replaced below.
    definitions[name] = FieldSchema::emptyObject();
    std::map<QString, FieldSchema::Ptr> properties;
    QStringList required;
    for (const auto& field : schema.fields) {
        properties[field.name] = convertSchema(*field.schema, definitions, false, depth + 1);
        // A nullable field may be missing from the JSON, so only the others are listed as
        // required.
        if (!field.schema->isNullable())
            required << field.name;
    }
    FieldSchema::Ptr object = FieldSchema::object(std::move(properties), std::move(required));
    if (isRoot) {
        // References made while the fields were converted point at this definition; sending it on
        // to "#" lets them resolve to the root without a second copy.
        definitions[name] = FieldSchema::ref(QStringLiteral("#"));
        return object;
    }
    definitions[name] = object;
    return FieldSchema::ref(QStringLiteral("#/definitions/%1").arg(name));
}

// Mirrors the JSON form of a union, an object whose member is named after the chosen branch. For
// [null, string] the result is oneOf null and an object with one property for the string branch.
// No property is marked required, since a value carries only one of them.
FieldSchema::Ptr createUnionSchema(const AvroSchema& schema, Definitions& definitions, int depth)
{
    std::map<QString, FieldSchema::Ptr> properties;
    for (const AvroSchema* branch : schema.branches) {
        if (branch->type == AvroType::Null)
            continue;
        const QString key
            = branch->type == AvroType::Record ? branch->getFullName() : AvroSchema::typeName(branch->type);
        if (properties.count(key))
            throw std::invalid_argument("Duplicate key " + key.toStdString() + " in union " + schema.toJson());
        properties[key] = convertSchema(*branch, definitions, false, depth + 1);
    }
    FieldSchema::Ptr object = FieldSchema::object(std::move(properties), {});
    if (schema.isNullable())
        return FieldSchema::oneOf({ FieldSchema::simple(JsonType::simple(JsonType::Type::NULL_TYPE)), object });
    return object;
}

FieldSchema::Ptr convertSchema(const AvroSchema& schema, Definitions& definitions, bool isRoot, int depth)
{
    // Records end recursion by name, but nested arrays, maps and unions have no name to stop at,
    // so depth is bounded by this count.
    if (depth > 200)
        throw std::invalid_argument("Avro schema is nested too deeply");
    // Must come before the type switch: a logical type changes how the value looks in JSON, so the
    // underlying Avro type would describe it wrongly.
    if (FieldSchema::Ptr fragment = logicalFragment(schema))
        return fragment;
    if (schema.type == AvroType::Union)
        return createUnionSchema(schema, definitions, depth);
    switch (schema.type) {
    case AvroType::Array:
        return FieldSchema::array(convertSchema(*schema.items, definitions, false, depth + 1));
    case AvroType::Map:
        return FieldSchema::map(convertSchema(*schema.values, definitions, isRoot, depth + 1));
    case AvroType::Record:
        return createObjectSchema(schema, definitions, isRoot, depth);
    default:
        return FieldSchema::simple(convertType(schema));
    }
}

} // namespace

JsonSchema AvroJsonSchemaConverter::convert(const QString& base, const AvroSchema& schema) const
{
    JsonSchema document;
    document.id = resolveUri(base, schema.getName());
    document.type = convertType(schema);
    Definitions definitions;
    // Fills definitions as a side effect, so it has to run before they are moved into the
    // document.
    const FieldSchema::Ptr root = convertSchema(schema, definitions, true, 0);
    if (document.type.type() == JsonType::Type::OBJECT) {
        if (root->kind() == FieldSchema::Kind::Object) {
            document.properties = root->properties();
            document.required = root->required();
        } else if (root->kind() == FieldSchema::Kind::Map) {
            // A top-level map: its values are described under additionalProperties.
            document.type = JsonType::simple(
                JsonType::Type::OBJECT, { { "additionalProperties", root->toJsonNode()["additionalProperties"] } });
        }
    } else if (document.type.type() == JsonType::Type::ARRAY) {
        // A top-level array keeps its item schema.
        document.type = JsonType::simple(JsonType::Type::ARRAY, { { "items", root->toJsonNode()["items"] } });
    }
    document.definitions = std::move(definitions);
    return document;
}

} // namespace orvanta::pt::jsonschema
