#pragma once

#include "pt/serdes/api/RecordHeader.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <cstdint>
#include <optional>

struct rd_kafka_message_s;

namespace orvanta::pt::serdes {

// One record as a consumer read it, key and value still raw bytes.
struct ConsumedRecord
{
    enum class TimestampType { NoTimestampType, CreateTime, LogAppendTime };

    QString topic;
    std::int32_t partition = 0;
    std::int64_t offset = 0;
    std::int64_t timestamp = -1; // milliseconds since the epoch; -1 when the record has none
    TimestampType timestampType = TimestampType::NoTimestampType;
    std::int32_t serializedKeySize = -1; // -1 when the key is absent
    std::int32_t serializedValueSize = -1;
    QList<api::RecordHeader> headers;
    std::optional<QByteArray> key; // absent for a null key; an empty key is present
    std::optional<QByteArray> value;

    // Copies a librdkafka message (null and empty keys and values kept apart, every header in order).
    static ConsumedRecord fromMessage(const rd_kafka_message_s* message);
    // The same with the topic's name already known (shared, not built per record).
    static ConsumedRecord fromMessage(const rd_kafka_message_s* message, const QString& topic);
    // The same into a record made empty, in place.
    static void fromMessage(const rd_kafka_message_s* message, const QString& topic, ConsumedRecord& record);
};

} // namespace orvanta::pt::serdes
