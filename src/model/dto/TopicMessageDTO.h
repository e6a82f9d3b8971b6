#pragma once

#include "model/dto/MessageHeader.h"
#include "model/support/EnumNames.h"
#include "model/support/ModelShapes.h"
#include "model/support/Utf8Text.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <cstdint>
#include <memory>
#include <optional>

namespace orvanta::pt::model {

// One consumed message as the message browser shows it: the decoded key and value,
// the record's own key and value bytes, and its headers in record order.
//
// A page holds many of these, so the layout is compact: the decoded key and value
// are kept as UTF-8 (often the very bytes of the record, shared) and turned into
// text only when asked for; a record timestamp is kept as milliseconds; the fields
// that most records leave empty live in one shared block, absent until one is set.
class TopicMessageDTO
{
public:
    ORVANTA_NESTED_ENUM(TimestampTypeEnum, NO_TIMESTAMP_TYPE, CREATE_TIME, LOG_APPEND_TIME)

    std::optional<qint32> getPartition() const { return optional(Partition, m_partition); }
    std::optional<qint64> getOffset() const { return optional(Offset, m_offset); }
    std::optional<QDateTime> getTimestamp() const;
    std::optional<TimestampTypeEnum> getTimestampType() const { return optional(TimestampType, m_timestampType); }
    std::optional<QString> getKey() const { return text(Key, m_key); }
    const MessageHeaders& getHeaders() const;
    std::optional<QString> getContent() const { return text(Content, m_content); }
    const std::optional<QString>& getKeyFormat() const;
    const std::optional<QString>& getValueFormat() const;
    std::optional<qint64> getKeySize() const { return optional(KeySize, m_keySize); }
    std::optional<qint64> getValueSize() const { return optional(ValueSize, m_valueSize); }
    const std::optional<QString>& getKeySchemaId() const;
    const std::optional<QString>& getValueSchemaId() const;
    std::optional<qint64> getHeadersSize() const { return optional(HeadersSize, m_headersSize); }
    std::optional<QString> getKeySerde() const { return optional(KeySerde, m_keySerde); }
    std::optional<QString> getValueSerde() const { return optional(ValueSerde, m_valueSerde); }
    const QVariantMap& getKeyDeserializeProperties() const;
    const QVariantMap& getValueDeserializeProperties() const;
    std::optional<QByteArray> getRawKey() const { return optional(RawKey, m_rawKey); }
    std::optional<QByteArray> getRawValue() const { return optional(RawValue, m_rawValue); }

    // The decoded key and value as UTF-8, without making text.
    const QByteArray* keyUtf8() const { return has(Key) ? &m_key : nullptr; }
    const QByteArray* contentUtf8() const { return has(Content) ? &m_content : nullptr; }
    // The timestamp in milliseconds since the epoch.
    std::optional<qint64> timestampMs() const { return optional(TimestampMs, m_timestampMs); }

    void setPartition(std::optional<qint32> value) { assign(Partition, m_partition, std::move(value)); }
    void setOffset(std::optional<qint64> value) { assign(Offset, m_offset, std::move(value)); }
    void setTimestamp(std::optional<QDateTime> value);
    // A timestamp on the UTC clock, as a consumer reads it.
    void setTimestampMs(qint64 millisecondsSinceEpoch);
    void setTimestampType(std::optional<TimestampTypeEnum> value) { assign(TimestampType, m_timestampType, value); }
    void setKey(const std::optional<QString>& value) { assignText(Key, m_key, value); }
    void setKeyUtf8(std::optional<QByteArray> value) { assign(Key, m_key, std::move(value)); }
    void setHeaders(MessageHeaders value);
    void setContent(const std::optional<QString>& value) { assignText(Content, m_content, value); }
    void setContentUtf8(std::optional<QByteArray> value) { assign(Content, m_content, std::move(value)); }
    void setKeyFormat(std::optional<QString> value);
    void setValueFormat(std::optional<QString> value);
    void setKeySize(std::optional<qint64> value) { assign(KeySize, m_keySize, value); }
    void setValueSize(std::optional<qint64> value) { assign(ValueSize, m_valueSize, value); }
    void setKeySchemaId(std::optional<QString> value);
    void setValueSchemaId(std::optional<QString> value);
    void setHeadersSize(std::optional<qint64> value) { assign(HeadersSize, m_headersSize, value); }
    void setKeySerde(std::optional<QString> value) { assign(KeySerde, m_keySerde, std::move(value)); }
    void setValueSerde(std::optional<QString> value) { assign(ValueSerde, m_valueSerde, std::move(value)); }
    void setKeyDeserializeProperties(QVariantMap value);
    void setValueDeserializeProperties(QVariantMap value);
    void setRawKey(std::optional<QByteArray> value) { assign(RawKey, m_rawKey, std::move(value)); }
    void setRawValue(std::optional<QByteArray> value) { assign(RawValue, m_rawValue, std::move(value)); }

    friend bool operator==(const TopicMessageDTO& a, const TopicMessageDTO& b);
    size_t hashValue() const;
    friend size_t qHash(const TopicMessageDTO& value, size_t seed = 0) { return value.hashValue() ^ seed; }
    QString toString() const;

private:
    enum Field : std::uint16_t {
        Partition = 1 << 0,
        Offset = 1 << 1,
        TimestampMs = 1 << 2,
        TimestampType = 1 << 3,
        Key = 1 << 4,
        Content = 1 << 5,
        KeySize = 1 << 6,
        ValueSize = 1 << 7,
        HeadersSize = 1 << 8,
        KeySerde = 1 << 9,
        ValueSerde = 1 << 10,
        RawKey = 1 << 11,
        RawValue = 1 << 12,
    };

    // What few records carry: headers, formats, schema ids, decoding facts, and a
    // timestamp set as a date-time of its own zone.
    struct Rare
    {
        MessageHeaders headers;
        std::optional<QString> keyFormat;
        std::optional<QString> valueFormat;
        std::optional<QString> keySchemaId;
        std::optional<QString> valueSchemaId;
        QVariantMap keyDeserializeProperties;
        QVariantMap valueDeserializeProperties;
        std::optional<QDateTime> timestamp;

        bool isEmpty() const;
    };

    bool has(Field field) const { return (m_present & field) != 0; }
    template <typename T> std::optional<T> optional(Field field, const T& value) const
    {
        return has(field) ? std::optional<T>(value) : std::nullopt;
    }
    std::optional<QString> text(Field field, const QByteArray& utf8) const
    {
        return has(field) ? std::optional<QString>(::orvanta::model::support::utf8ToText(utf8)) : std::nullopt;
    }
    template <typename T> void assign(Field field, T& member, std::optional<T> value)
    {
        if (value) {
            member = std::move(*value);
            m_present |= field;
        } else {
            member = T();
            m_present &= std::uint16_t(~field);
        }
    }
    void assignText(Field field, QByteArray& member, const std::optional<QString>& value)
    {
        assign(field, member, value ? std::optional<QByteArray>(value->toUtf8()) : std::nullopt);
    }
    Rare& rare();
    void dropRareIfEmpty();

    qint64 m_offset = 0;
    qint64 m_timestampMs = 0;
    qint64 m_keySize = 0;
    qint64 m_valueSize = 0;
    qint64 m_headersSize = 0;
    qint32 m_partition = 0;
    std::uint16_t m_present = 0;
    TimestampTypeEnum m_timestampType = TimestampTypeEnum::NO_TIMESTAMP_TYPE;
    QByteArray m_key;
    QByteArray m_content;
    QByteArray m_rawKey;
    QByteArray m_rawValue;
    QString m_keySerde;
    QString m_valueSerde;
    std::shared_ptr<const Rare> m_rare;
};

} // namespace orvanta::pt::model
