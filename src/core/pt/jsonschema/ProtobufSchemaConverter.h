#pragma once

#include "pt/jsonschema/JsonSchema.h"

#include <QtCore/QSet>

namespace google::protobuf {
class Descriptor;
class FieldDescriptor;
} // namespace google::protobuf

namespace orvanta::pt::jsonschema {

// Describes a Protobuf message type as a JSON Schema document: every message type
// is a definition keyed by its full name, the root refers to its own.
class ProtobufSchemaConverter
{
public:
    ProtobufSchemaConverter();
    JsonSchema convert(const QString& base, const google::protobuf::Descriptor* messageType) const;

private:
    using Definitions = std::map<QString, FieldSchema::Ptr>;
    FieldSchema::Ptr registerObjectAndReturnRef(
        const google::protobuf::Descriptor* type, Definitions& definitions, int depth) const;
    FieldSchema::Ptr convertField(
        const google::protobuf::FieldDescriptor* field, Definitions& definitions, int depth) const;
    std::optional<FieldSchema::Ptr> convertProtoWellKnownTypes(const google::protobuf::FieldDescriptor* field) const;
    static JsonType convertType(const google::protobuf::FieldDescriptor* field);

    QSet<QString> m_wrapperTypeNames;
};

} // namespace orvanta::pt::jsonschema
