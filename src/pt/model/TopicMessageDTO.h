#pragma once

#include "model/support/EnumNames.h"
#include "model/support/ModelShapes.h"
#include "pt/model/MessageHeader.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace orvanta::pt::model {

#define ORVANTA_TOPIC_MESSAGE_DTO_FIELDS(F)                                                                            \
    F(partition, Partition, std::optional<qint32>)                                                                     \
    F(offset, Offset, std::optional<qint64>)                                                                           \
    F(timestamp, Timestamp, std::optional<QDateTime>)                                                                  \
    F(timestampType, TimestampType, std::optional<TimestampTypeEnum>)                                                  \
    F(key, Key, std::optional<QString>)                                                                                \
    F(headers, Headers, MessageHeaders)                                                                                \
    F(content, Content, std::optional<QString>)                                                                        \
    F(keyFormat, KeyFormat, std::optional<QString>)                                                                    \
    F(valueFormat, ValueFormat, std::optional<QString>)                                                                \
    F(keySize, KeySize, std::optional<qint64>)                                                                         \
    F(valueSize, ValueSize, std::optional<qint64>)                                                                     \
    F(keySchemaId, KeySchemaId, std::optional<QString>)                                                                \
    F(valueSchemaId, ValueSchemaId, std::optional<QString>)                                                            \
    F(headersSize, HeadersSize, std::optional<qint64>)                                                                 \
    F(keySerde, KeySerde, std::optional<QString>)                                                                      \
    F(valueSerde, ValueSerde, std::optional<QString>)                                                                  \
    F(keyDeserializeProperties, KeyDeserializeProperties, QVariantMap)                                                 \
    F(valueDeserializeProperties, ValueDeserializeProperties, QVariantMap)                                             \
    F(rawKey, RawKey, std::optional<QByteArray>)                                                                       \
    F(rawValue, RawValue, std::optional<QByteArray>)

// One consumed message as the message browser shows it: the decoded key and value,
// the record's own key and value bytes, and its headers in record order.
class TopicMessageDTO
{
public:
    ORVANTA_NESTED_ENUM(TimestampTypeEnum, NO_TIMESTAMP_TYPE, CREATE_TIME, LOG_APPEND_TIME)

    ORVANTA_DTO(TopicMessageDTO, ORVANTA_TOPIC_MESSAGE_DTO_FIELDS)
};

} // namespace orvanta::pt::model
