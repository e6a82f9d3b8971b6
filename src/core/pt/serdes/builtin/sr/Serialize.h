#pragma once

#include "pt/serdes/api/Serde.h"
#include "pt/serdes/builtin/sr/SchemaRegistryClient.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace orvanta::pt::serdes::builtin::sr {

// Encodes user JSON into Schema Registry records: magic byte 0, the 4-byte
// big-endian schema id, then the payload of the schema's type.
class Serialize
{
public:
    static QByteArray schemaId(std::int32_t id);
    static QByteArray serializeAvro(const ParsedSchema& schema, std::int32_t id, const QString& input);
    static QByteArray serializeJson(const ParsedSchema& schema, std::int32_t id, const QString& input);
    static QByteArray serializeProto(const ParsedSchema& schema, std::int32_t id, const QString& input);
};

} // namespace orvanta::pt::serdes::builtin::sr
