/*
 * Decodes Avro records framed with a zero byte and a four-byte schema id. deserialize() has
 * writerSchema() check the frame and fetch the schema from the registry client, then reads the
 * rest of the payload with it. Registry and decoding failures are turned into the exception types
 * of this namespace, with the schema id in most messages.
 */
#include "pt/serdes/builtin/sr/KafkaAvroDeserializer.h"

#include "avro/AvroBinary.h"
#include "model/sr/SrRecordText.h"
#include "pt/sr/api/HttpStatusException.h"
#include "pt/sr/api/RestIoException.h"

#include <climits>

namespace orvanta::client::avro::serializers {

using orvanta::avro::AvroBinary;
using orvanta::avro::AvroSchema;
using orvanta::avro::AvroType;

namespace {

// The schema id of a frame whose five header bytes are there.
std::int32_t schemaIdOf(const QByteArray& payload)
{
    // Big-endian, after the leading zero byte: 00 00 00 01 02 gives 258. Shifting as unsigned
    // avoids signed overflow.
    std::int32_t id = 0;
    for (int i = 1; i < 5; ++i)
        id = std::int32_t((std::uint32_t(id) << 8) | std::uint8_t(payload[i]));
    return id;
}

} // namespace

KafkaAvroDeserializer::KafkaAvroDeserializer(
    std::shared_ptr<const pt::serdes::builtin::sr::SchemaRegistryClient> client, bool useLogicalTypeConverters)
    : m_client(std::move(client))
    , m_useLogicalTypeConverters(useLogicalTypeConverters)
{ }

// Also validates the frame, so a caller may use schemaIdOf() once this has returned.
std::shared_ptr<const pt::serdes::builtin::sr::ParsedSchema> KafkaAvroDeserializer::writerSchema(
    bool isKey, const QByteArray& payload) const
{
    if (!m_client)
        throw InvalidConfigurationException("SchemaRegistryClient not found. You need to configure the deserializer or "
                                            "use deserializer constructor with SchemaRegistryClient.");
    if (payload.isEmpty())
        throw std::out_of_range("Buffer underflow");
    // Tested before the full header length: a short payload that starts with another byte is
    // reported as an unknown magic byte, not as an underflow.
    if (payload[0] != 0)
        throw SerializationException("Unknown magic byte!");
    if (payload.size() < 5)
        throw std::out_of_range("Buffer underflow");
    const std::int32_t id = schemaIdOf(payload);
    // Built only for a failure: not per record.
    const auto retrieving = [isKey, id] {
        return std::string("Error retrieving Avro ") + (isKey ? "key" : "value") + " schema for id "
            + std::to_string(id);
    };

    std::shared_ptr<const pt::serdes::builtin::sr::ParsedSchema> schema;
    try {
        schema = m_client->getSchemaById(id);
    } catch (const pt::sr::api::HttpStatusException& e) {
        // An integer error_code in a JSON answer replaces the HTTP status if it fits an int. A
        // resulting code from 400 to 499 raises InvalidConfigurationException, with the answer's
        // own message if it has one; other codes raise SerializationException.
        int errorCode = e.status();
        const QByteArray text = e.body();
        if (const auto body = pt::sr::model::SrRecordText::tryParseAnswer(text.constBegin(), text.constEnd());
            body && body->is_object()) {
            const auto code = body->find("error_code");
            if (code != body->end() && code->is_number_integer() && code->get<std::int64_t>() >= INT_MIN
                && code->get<std::int64_t>() <= INT_MAX)
                errorCode = int(code->get<std::int64_t>());
            const auto message = body->find("message");
            if (errorCode / 100 == 4 && message != body->end() && message->is_string())
                throw InvalidConfigurationException(message->get<std::string>());
        }
        if (errorCode / 100 == 4)
            throw InvalidConfigurationException(e.what());
        throw SerializationException(retrieving() + ": " + e.what());
    } catch (const pt::sr::api::RestIoException& e) {
        throw SerializationException(retrieving() + ": " + e.what());
    }
    // deserialize() dereferences avro without a test of its own, so a schema of another kind must
    // stop here.
    if (!schema->avro)
        throw SerializationException(retrieving() + ": the schema is not an Avro schema");
    return schema;
}

std::optional<KafkaAvroDeserializer::Decoded> KafkaAvroDeserializer::deserialize(
    const QString&, bool isKey, const std::optional<QByteArray>& bytes) const
{
    // Comes before the null test, so a missing client is reported even for a null record.
    if (!m_client)
        throw InvalidConfigurationException("SchemaRegistryClient not found. You need to configure the deserializer or "
                                            "use deserializer constructor with SchemaRegistryClient.");
    if (!bytes)
        return std::nullopt;
    const QByteArray& payload = *bytes;
    const auto schema = writerSchema(isKey, payload);
    const std::int32_t id = schemaIdOf(payload);
    // Refers into the parsed schema, which the local shared pointer keeps alive while reading.
    const AvroSchema& writer = *schema->avro->root();
    // Only decoding is wrapped; exceptions from writerSchema() pass through with their own types.
    try {
        // For a plain bytes schema the value is everything behind the five header bytes, with no
        // Avro length prefix read. Bytes with a logical type take the normal path below.
        if (writer.type == AvroType::Bytes && !writer.logicalType)
            return Decoded { AvroValue::ofBytes(payload.mid(5)), schema };
        qsizetype position = 5;
        AvroValue value
            = AvroBinary::read(writer, payload.constData(), payload.size(), &position, m_useLogicalTypeConverters);
        return Decoded { std::move(value), schema };
    } catch (const std::exception& e) {
        throw SerializationException("Error deserializing Avro message for id " + std::to_string(id) + ": " + e.what());
    }
}

} // namespace orvanta::client::avro::serializers
