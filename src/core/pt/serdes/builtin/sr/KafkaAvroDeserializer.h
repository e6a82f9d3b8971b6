#pragma once

#include "avro/AvroValue.h"
#include "pt/serdes/builtin/sr/SchemaRegistryClient.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <memory>
#include <optional>
#include <stdexcept>

namespace orvanta::client::avro::serializers {

using orvanta::avro::AvroValue;

// A failure to decode a registry-framed Avro record.
class SerializationException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A registry answer that says the client is misconfigured (4xx error codes).
class InvalidConfigurationException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Decodes Avro records in the Schema Registry wire format: the writer schema is
// fetched by the frame's id through the registry client, the datum decoded in
// place after the 5-byte header.
class KafkaAvroDeserializer
{
public:
    struct Decoded
    {
        AvroValue value;
        std::shared_ptr<const pt::serdes::builtin::sr::ParsedSchema> writerSchema;
    };

    explicit KafkaAvroDeserializer(std::shared_ptr<const pt::serdes::builtin::sr::SchemaRegistryClient> client,
        bool useLogicalTypeConverters = true);

    // Absent bytes give the absent value without a registry call.
    std::optional<Decoded> deserialize(const QString& topic, bool isKey, const std::optional<QByteArray>& bytes) const;
    // The writer schema of a framed datum (the frame checked, the schema fetched by its
    // id), failing as deserialize does; the datum starts at byte 5.
    std::shared_ptr<const pt::serdes::builtin::sr::ParsedSchema> writerSchema(
        bool isKey, const QByteArray& payload) const;

private:
    std::shared_ptr<const pt::serdes::builtin::sr::SchemaRegistryClient> m_client;
    bool m_useLogicalTypeConverters;
};

} // namespace orvanta::client::avro::serializers
