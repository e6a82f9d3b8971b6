/*
 * Copies a librdkafka message into a ConsumerRecord, with its strings, bytes and headers, so that
 * the result stays valid after the message is destroyed. An absent key, value or header value
 * becomes an empty optional, which keeps it apart from one that is present with zero bytes.
 */
#include "pt/emitter/ConsumerRecord.h"

#include <librdkafka/rdkafka.h>

namespace orvanta::pt::emitter {

ConsumerRecord ConsumerRecord::fromMessage(const rd_kafka_message_s* message)
{
    ConsumerRecord record;
    record.topic = QString::fromUtf8(rd_kafka_topic_name(message->rkt));
    record.partition = message->partition;
    record.offset = message->offset;
    rd_kafka_timestamp_type_t type = RD_KAFKA_TIMESTAMP_NOT_AVAILABLE;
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
        // Without a known type the number returned by the client has no meaning, so it is set back
        // to the -1 of a new record.
        record.timestamp = -1;
        break;
    }
    if (message->key)
        record.key = QByteArray(static_cast<const char*>(message->key), static_cast<qsizetype>(message->key_len));
    if (message->payload)
        record.value = QByteArray(static_cast<const char*>(message->payload), static_cast<qsizetype>(message->len));

    // The header list stays owned by the message: it is read here and must not be destroyed. For a
    // message without headers the call returns an error code, and the record's list stays empty.
    rd_kafka_headers_t* headers = nullptr;
    // The message object is not changed; the client's accessor is not const-correct.
    if (rd_kafka_message_headers(const_cast<rd_kafka_message_t*>(message), &headers) == RD_KAFKA_RESP_ERR_NO_ERROR
        && headers) {
        const size_t count = rd_kafka_header_cnt(headers);
        record.headers.reserve(static_cast<qsizetype>(count));
        for (size_t index = 0; index < count; ++index) {
            const char* name = nullptr;
            const void* value = nullptr;
            size_t size = 0;
            if (rd_kafka_header_get_all(headers, index, &name, &value, &size) != RD_KAFKA_RESP_ERR_NO_ERROR)
                break;
            RecordHeader header;
            header.key = QString::fromUtf8(name ? name : "");
            if (value)
                header.value = QByteArray(static_cast<const char*>(value), static_cast<qsizetype>(size));
            record.headers.append(std::move(header));
        }
    }
    return record;
}

} // namespace orvanta::pt::emitter
