/*
 * Turns registry-framed records into JSON text, with one implementation per schema type handed out
 * through a map. The overload without a schema reads the id from the frame, fetches that schema
 * and forwards to the overload that takes one, so the text is produced in one place per type. A
 * frame is a zero byte, a four-byte id and then the payload from byte 5. Decoding errors are
 * rethrown with the schema id in the message, so a bad record can be traced to its schema.
 */
#include "pt/serdes/builtin/sr/MessageFormatter.h"

#include "pt/jsonschema/JsonAvroConversion.h"
#include "pt/serdes/builtin/sr/KafkaAvroDeserializer.h"
#include "pt/serdes/builtin/sr/ProtobufSchemas.h"
#include "pt/util/JsonNode.h"

#include <stdexcept>

namespace orvanta::pt::serdes::builtin::sr {

namespace {

// Reads the id as big-endian: the bytes 00 00 00 01 02 give 1 * 256 + 2 = 258. A frame shorter
// than the header fails with the same error as a wrong first byte.
std::int32_t schemaIdOf(const QByteArray& bytes)
{
    if (bytes.size() < 5 || bytes[0] != 0)
        throw std::invalid_argument("Unknown magic byte!");
    std::int32_t id = 0;
    // The cast to std::uint8_t stops a signed char from sign-extending: 0x80 would otherwise
    // become 0xFFFFFF80 and overwrite the bytes already shifted in.
    for (int i = 1; i < 5; ++i)
        id = std::int32_t((std::uint32_t(id) << 8) | std::uint8_t(bytes[i]));
    return id;
}

class AvroMessageFormatter final : public MessageFormatter
{
public:
    explicit AvroMessageFormatter(std::shared_ptr<const SchemaRegistryClient> client)
        : m_deserializer(std::move(client), true)
    { }

    QByteArray format(const QString& topic, bool isKey, const QByteArray& bytes) const override
    {
        return format(*m_deserializer.writerSchema(isKey, bytes), topic, isKey, bytes);
    }

    QByteArray format(
        const ParsedSchema& schema, const QString& topic, bool isKey, const QByteArray& bytes) const override
    {
        // Straight from the encoding to the text; a datum that needs the value (or is
        // malformed, to fail as it does) goes the long way.
        const orvanta::avro::AvroSchema& writer = *schema.avro->root();
        // Only a root of plain bytes without a logical type skips the direct attempt; every other
        // root tries it first.
        if (writer.type != orvanta::avro::AvroType::Bytes || writer.logicalType) {
            thread_local std::string text; // keeps its capacity from record to record, up to a megabyte
            text.clear();
            // Stays false when the direct writer declines the datum, and control then falls
            // through to the full decode below.
            bool written = false;
            try {
                written
                    = jsonschema::JsonAvroConversion::writeAvroJson(writer, bytes.constData(), bytes.size(), 5, text);
            } catch (const std::length_error& e) {
                // The buffer outlives this call, so a text that grew until it failed has to give
                // its memory back before the throw.
                std::string().swap(text);
                failed(bytes, e);
            }
            // The text is copied out before the buffer may be released, since the swap below frees
            // the memory it points to.
            QByteArray result = written ? QByteArray(text.data(), qsizetype(text.size())) : QByteArray();
            if (text.capacity() > (1 << 20))
                std::string().swap(text);
            if (written)
                return result;
        }
        const auto decoded = m_deserializer.deserialize(topic, isKey, bytes);
        if (!decoded)
            return QByteArrayLiteral("null");
        // The writer schema describes the value, also at the top level (logical types and bytes included).
        std::string text;
        try {
            jsonschema::JsonAvroConversion::writeAvroJson(decoded->value, *decoded->writerSchema->avro->root(), text,
                jsonschema::JsonAvroConversion::textBudget(bytes.size() - 5));
        } catch (const std::length_error& e) {
            // Both routes report an overlong text through the same helper, so the caller sees one
            // kind of exception whichever route was taken.
            failed(bytes, e);
        }
        return QByteArray::fromStdString(text);
    }

private:
    [[noreturn]] static void failed(const QByteArray& bytes, const std::exception& e)
    {
        throw orvanta::client::avro::serializers::SerializationException(
            "Error deserializing Avro message for id " + std::to_string(schemaIdOf(bytes)) + ": " + e.what());
    }

private:
    orvanta::client::avro::serializers::KafkaAvroDeserializer m_deserializer;
};

class JsonSchemaMessageFormatter final : public MessageFormatter
{
public:
    explicit JsonSchemaMessageFormatter(std::shared_ptr<const SchemaRegistryClient> client)
        : m_client(std::move(client))
    { }

    QByteArray format(const QString& topic, bool isKey, const QByteArray& bytes) const override
    {
        // The schema must exist.
        return format(*m_client->getSchemaById(schemaIdOf(bytes)), topic, isKey, bytes);
    }

    // The payload is parsed and printed again without being checked against the schema, which is
    // why that parameter has no name.
    QByteArray format(const ParsedSchema&, const QString&, bool, const QByteArray& bytes) const override
    {
        // Read outside the try block, so that a bad frame keeps its own error and is not wrapped
        // in a message that needs the id.
        const std::int32_t id = schemaIdOf(bytes);
        try {
            const QByteArray payload = bytes.mid(5);
            // The whole payload is one value: text after it is an error, not dropped.
            return QByteArray::fromStdString(util::JsonNode::parse(payload.toStdString(), true, 1000, true).dump());
        } catch (const std::exception& e) {
            throw std::runtime_error("Error deserializing JSON message for id " + std::to_string(id) + ": " + e.what());
        }
    }

private:
    std::shared_ptr<const SchemaRegistryClient> m_client;
};

class ProtobufMessageFormatter final : public MessageFormatter
{
public:
    explicit ProtobufMessageFormatter(std::shared_ptr<const SchemaRegistryClient> client)
        : m_client(std::move(client))
    { }

    QByteArray format(const QString& topic, bool isKey, const QByteArray& bytes) const override
    {
        return format(*m_client->getSchemaById(schemaIdOf(bytes)), topic, isKey, bytes);
    }

    QByteArray format(const ParsedSchema& schema, const QString&, bool, const QByteArray& bytes) const override
    {
        // Besides giving the id for the error text, this checks the header:
        // ProtobufSchemas::toJson starts at byte 5 and does not look at the bytes before it.
        const std::int32_t id = schemaIdOf(bytes);
        try {
            return ProtobufSchemas::toJson(schema, bytes).toUtf8();
        } catch (const std::exception& e) {
            throw std::runtime_error(
                "Error deserializing Protobuf message for id " + std::to_string(id) + ": " + e.what());
        }
    }

private:
    std::shared_ptr<const SchemaRegistryClient> m_client;
};

} // namespace

QMap<SchemaType, std::shared_ptr<const MessageFormatter>> MessageFormatter::createMap(
    const std::shared_ptr<const SchemaRegistryClient>& client)
{
    // All three formatters share the one client, and so its cache of parsed schemas.
    return {
        { SchemaType::AVRO, std::make_shared<AvroMessageFormatter>(client) },
        { SchemaType::JSON, std::make_shared<JsonSchemaMessageFormatter>(client) },
        { SchemaType::PROTOBUF, std::make_shared<ProtobufMessageFormatter>(client) },
    };
}

} // namespace orvanta::pt::serdes::builtin::sr
