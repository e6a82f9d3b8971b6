/*
 * Copies a librdkafka message into a record that owns its data. The two shorter overloads end in
 * the one that fills a caller's record, which does all the copying.
 */
#include "pt/serdes/ConsumedRecord.h"

#include <librdkafka/rdkafka.h>

namespace orvanta::pt::serdes {

ConsumedRecord ConsumedRecord::fromMessage(const rd_kafka_message_s* message)
{
    // A message without a topic handle, as some error events are, gets an empty topic name.
    return fromMessage(message, message->rkt ? QString::fromUtf8(rd_kafka_topic_name(message->rkt)) : QString());
}

ConsumedRecord ConsumedRecord::fromMessage(const rd_kafka_message_s* message, const QString& topic)
{
    ConsumedRecord record;
    fromMessage(message, topic, record);
    return record;
}

void ConsumedRecord::fromMessage(const rd_kafka_message_s* message, const QString& topic, ConsumedRecord& record)
{
    // Expects a fresh record: an absent key or value leaves its fields untouched, and headers are
    // appended to those already there.
    record.topic = topic;
    record.partition = message->partition;
    record.offset = message->offset;
    rd_kafka_timestamp_type_t type = RD_KAFKA_TIMESTAMP_NOT_AVAILABLE;
    // Returns milliseconds since the epoch, or -1 when no timestamp is available, and sets the
    // type as well.
    record.timestamp = rd_kafka_message_timestamp(message, &type);
    switch (type) {
    case RD_KAFKA_TIMESTAMP_CREATE_TIME:
        record.timestampType = TimestampType::CreateTime;
        break;
    case RD_KAFKA_TIMESTAMP_LOG_APPEND_TIME:
        record.timestampType = TimestampType::LogAppendTime;
        break;
    default:
        record.timestampType = TimestampType::NoTimestampType;
        break;
    }
    // The pointer, not the length, decides presence: a zero-length key with a non-null pointer
    // gives an empty but non-null array. The bytes are copied, so the record may outlive the
    // message.
    if (message->key) {
        record.key = QByteArray(static_cast<const char*>(message->key), qsizetype(message->key_len));
        record.serializedKeySize = std::int32_t(message->key_len);
    }
    // A null payload is a Kafka tombstone and stays distinct from an empty value.
    if (message->payload) {
        record.value = QByteArray(static_cast<const char*>(message->payload), qsizetype(message->len));
        record.serializedValueSize = std::int32_t(message->len);
    }
    rd_kafka_headers_t* headers = nullptr;
    // The headers belong to the message; only read them.
    if (rd_kafka_message_headers(const_cast<rd_kafka_message_t*>(message), &headers) == RD_KAFKA_RESP_ERR_NO_ERROR
        && headers) {
        const char* name = nullptr;
        const void* value = nullptr;
        size_t size = 0;
        // The call reports an error once the index passes the last header, which ends the loop.
        // Order and repeated names are kept.
        for (size_t i = 0; rd_kafka_header_get_all(headers, i, &name, &value, &size) == RD_KAFKA_RESP_ERR_NO_ERROR;
             ++i) {
            api::RecordHeader header;
            header.key = QString::fromUtf8(name);
            if (value)
                header.value = QByteArray(static_cast<const char*>(value), qsizetype(size));
            record.headers.append(std::move(header));
        }
    }
}

} // namespace orvanta::pt::serdes
