#pragma once

#include "pt/model/TopicPartition.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <cstdint>
#include <optional>

struct rd_kafka_message_s;

namespace orvanta::pt::emitter {

using TopicPartition = orvanta::pt::model::TopicPartition;

// One header of a consumed record; a header may carry no value at all.
struct RecordHeader
{
    QString key;
    std::optional<QByteArray> value;

    friend bool operator==(const RecordHeader&, const RecordHeader&) = default;
};

// A record as the consumer returned it, with raw-byte key and value, owned by
// value so that it outlives the client's message object.
struct ConsumerRecord
{
    enum class TimestampType { NoTimestampType, CreateTime, LogAppendTime };

    QString topic;
    std::int32_t partition = 0;
    std::int64_t offset = 0;
    std::int64_t timestamp = -1;
    TimestampType timestampType = TimestampType::NoTimestampType;
    std::optional<QByteArray> key;
    std::optional<QByteArray> value;
    QList<RecordHeader> headers;

    TopicPartition topicPartition() const { return TopicPartition{topic, partition}; }
    // Serialized sizes as the client reports them: -1 for an absent key or value.
    int serializedKeySize() const { return key ? static_cast<int>(key->size()) : -1; }
    int serializedValueSize() const { return value ? static_cast<int>(value->size()) : -1; }

    // Copies a message of librdkafka (which must carry no error).
    static ConsumerRecord fromMessage(const rd_kafka_message_s* message);

    friend bool operator==(const ConsumerRecord&, const ConsumerRecord&) = default;
};

} // namespace orvanta::pt::emitter
