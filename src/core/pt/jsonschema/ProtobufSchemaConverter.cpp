/*
 * Builds a JSON Schema document from a Protobuf descriptor by a depth-first walk of the message
 * types reachable from the root. A message without a special mapping becomes an entry in one
 * definitions map, passed by reference through the recursion, and the fields that use it hold only
 * a reference to that entry. A field is tried as a well-known type first, then as a map, then as a
 * plain scalar, enum or message. The only member state is the set of wrapper names filled by the
 * constructor, so a conversion leaves the object unchanged.
 */
#include "pt/jsonschema/ProtobufSchemaConverter.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/wrappers.pb.h>
#include <limits>
#include <stdexcept>

namespace orvanta::pt::jsonschema {

namespace gp = google::protobuf;

ProtobufSchemaConverter::ProtobufSchemaConverter()
{
    // Full names are kept rather than descriptor pointers, so a wrapper type loaded through
    // another descriptor pool still matches.
    for (const gp::Descriptor* d :
        { gp::BoolValue::descriptor(), gp::Int32Value::descriptor(), gp::UInt32Value::descriptor(),
            gp::Int64Value::descriptor(), gp::UInt64Value::descriptor(), gp::StringValue::descriptor(),
            gp::BytesValue::descriptor(), gp::FloatValue::descriptor(), gp::DoubleValue::descriptor() })
        m_wrapperTypeNames.insert(QString::fromStdString(d->full_name()));
}

JsonSchema ProtobufSchemaConverter::convert(const QString& base, const gp::Descriptor* messageType) const
{
    Definitions definitions;
    // Must run before the map is moved into the document, since it fills it. The root skips the
    // well-known check, which looks at fields only: a root google.protobuf.Timestamp becomes an
    // object with seconds and nanos.
    const FieldSchema::Ptr ref = registerObjectAndReturnRef(messageType, definitions, 0);
    JsonSchema document;
    document.id = resolveUri(base, QString::fromStdString(messageType->full_name()));
    document.type = JsonType::simple(JsonType::Type::OBJECT);
    document.definitions = std::move(definitions);
    document.rootRef = ref->refText();
    return document;
}

FieldSchema::Ptr ProtobufSchemaConverter::registerObjectAndReturnRef(
    const gp::Descriptor* type, Definitions& definitions, int depth) const
{
    // Each message level adds 2 to the depth, one here and one in convertField, so a chain of
    // distinct types passes at level 100 (depth 200) and throws at level 101 (depth 202).
    if (depth > 200)
        throw std::invalid_argument("Protobuf schema is nested too deeply");
    const QString name = QString::fromStdString(type->full_name());
    const QString refText = QStringLiteral("#/definitions/%1").arg(name);
    if (definitions.count(name))
        return FieldSchema::ref(refText);
    // The placeholder marks the type as known before its fields are visited. A Node with a Node
    // field then gets a reference back from the lookup above instead of recursing without end; the
    // finished object replaces the placeholder below.
    definitions[name] = FieldSchema::emptyObject();
    std::map<QString, FieldSchema::Ptr> properties;
    QStringList required;
    for (int i = 0; i < type->field_count(); ++i) {
        const gp::FieldDescriptor* field = type->field(i);
        properties[QString::fromStdString(field->name())] = convertField(field, definitions, depth + 1);
        // Only proto2 "required" fields count here, so a proto3 message ends up with an empty
        // list.
        if (field->is_required())
            required << QString::fromStdString(field->name());
    }
    definitions[name] = FieldSchema::object(std::move(properties), std::move(required));
    return FieldSchema::ref(refText);
}

FieldSchema::Ptr ProtobufSchemaConverter::convertField(
    const gp::FieldDescriptor* field, Definitions& definitions, int depth) const
{
    if (const auto wellKnown = convertProtoWellKnownTypes(field))
        return field->is_repeated() ? FieldSchema::array(*wellKnown) : *wellKnown;
    // Has to precede the repeated handling: Protobuf models a map as a repeated entry message,
    // which would otherwise come out as an array of key/value objects.
    if (field->is_map())
        return FieldSchema::map(nullptr);
    const JsonType type = convertType(field);
    FieldSchema::Ptr schema = type.type() == JsonType::Type::OBJECT
        ? registerObjectAndReturnRef(field->message_type(), definitions, depth + 1)
        : FieldSchema::simple(type);
    return field->is_repeated() ? FieldSchema::array(schema) : schema;
}

JsonType ProtobufSchemaConverter::convertType(const gp::FieldDescriptor* field)
{
    using Json = nlohmann::ordered_json;
    switch (field->type()) {
    case gp::FieldDescriptor::TYPE_INT32:
    case gp::FieldDescriptor::TYPE_SINT32:
    case gp::FieldDescriptor::TYPE_SFIXED32:
        return JsonType::simple(JsonType::Type::INTEGER,
            { { "minimum", Json(std::numeric_limits<std::int32_t>::min()) },
                { "maximum", Json(std::numeric_limits<std::int32_t>::max()) } });
    case gp::FieldDescriptor::TYPE_UINT32:
    case gp::FieldDescriptor::TYPE_FIXED32:
        return JsonType::simple(JsonType::Type::INTEGER,
            { { "minimum", Json(0) }, { "maximum", Json(std::numeric_limits<std::uint32_t>::max()) } });
    case gp::FieldDescriptor::TYPE_INT64:
    case gp::FieldDescriptor::TYPE_SINT64:
    case gp::FieldDescriptor::TYPE_SFIXED64:
        // The bounds are stored as 64-bit integers, not doubles, which could not hold
        // 9223372036854775807 exactly.
        return JsonType::simple(JsonType::Type::INTEGER,
            { { "minimum", Json(std::numeric_limits<std::int64_t>::min()) },
                { "maximum", Json(std::numeric_limits<std::int64_t>::max()) } });
    case gp::FieldDescriptor::TYPE_UINT64:
    case gp::FieldDescriptor::TYPE_FIXED64:
        return JsonType::simple(JsonType::Type::INTEGER,
            { { "minimum", Json(0) }, { "maximum", Json(std::numeric_limits<std::uint64_t>::max()) } });
    case gp::FieldDescriptor::TYPE_FLOAT:
    case gp::FieldDescriptor::TYPE_DOUBLE:
        return JsonType::simple(JsonType::Type::NUMBER);
    case gp::FieldDescriptor::TYPE_BOOL:
        return JsonType::simple(JsonType::Type::BOOLEAN);
    case gp::FieldDescriptor::TYPE_STRING:
    case gp::FieldDescriptor::TYPE_BYTES:
        return JsonType::simple(JsonType::Type::STRING);
    case gp::FieldDescriptor::TYPE_ENUM: {
        QStringList names;
        // Values are listed by name, not number, in declaration order; aliases sharing one number
        // each appear.
        for (int i = 0; i < field->enum_type()->value_count(); ++i)
            names << QString::fromStdString(field->enum_type()->value(i)->name());
        return JsonType::enumeration(names);
    }
    case gp::FieldDescriptor::TYPE_MESSAGE:
    case gp::FieldDescriptor::TYPE_GROUP:
        return JsonType::simple(JsonType::Type::OBJECT);
    }
    return JsonType::simple(JsonType::Type::STRING);
}

std::optional<FieldSchema::Ptr> ProtobufSchemaConverter::convertProtoWellKnownTypes(
    const gp::FieldDescriptor* field) const
{
    // Scalars and enums have no message type to name, so they must leave before message_type() is
    // dereferenced. Groups leave here too and are registered as ordinary objects.
    if (field->type() != gp::FieldDescriptor::TYPE_MESSAGE)
        return std::nullopt;
    const QString name = QString::fromStdString(field->message_type()->full_name());
    if (name == QLatin1String("google.protobuf.Timestamp"))
        return FieldSchema::simple(JsonType::simple(JsonType::Type::STRING, { { "format", "date-time" } }));
    if (name == QLatin1String("google.protobuf.Duration") || name == QLatin1String("google.protobuf.FieldMask"))
        return FieldSchema::simple(JsonType::simple(JsonType::Type::STRING));
    if (name == QLatin1String("google.protobuf.Any") || name == QLatin1String("google.protobuf.Struct"))
        return FieldSchema::emptyObject();
    if (name == QLatin1String("google.protobuf.Value"))
        return FieldSchema::any();
    if (name == QLatin1String("google.protobuf.ListValue"))
        return FieldSchema::array(FieldSchema::any());
    // A wrapper is described as its bare inner scalar: Int32Value yields an integer from
    // -2147483648 to 2147483647, not an object with a "value" property.
    if (m_wrapperTypeNames.contains(name))
        return FieldSchema::simple(convertType(field->message_type()->FindFieldByName("value")));
    return std::nullopt;
}

} // namespace orvanta::pt::jsonschema
