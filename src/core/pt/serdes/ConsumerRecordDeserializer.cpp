#include "pt/serdes/ConsumerRecordDeserializer.h"

#include "common/logging/Logger.h"
#include "pt/serdes/RecordHeadersImpl.h"
#include "pt/util/ErrorText.h"

#include <new>

namespace orvanta::pt::serdes {

namespace {

const QList<api::RecordHeader>& noHeaders()
{
    static const QList<api::RecordHeader> empty;
    return empty;
}

// What a failed decoding logs. Memory running out while one record is decoded
// fails that record alone.
QString failureText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("The record is too large to show: memory ran out while it was decoded");
    } catch (...) {
        return util::errorMessageOrNull(error);
    }
}

} // namespace

ConsumerRecordDeserializer::ConsumerRecordDeserializer(QString keySerdeName, api::Serde::Deserializer keyDeserializer,
    QString valueSerdeName, api::Serde::Deserializer valueDeserializer, QString fallbackSerdeName,
    api::Serde::Deserializer fallbackKeyDeserializer, api::Serde::Deserializer fallbackValueDeserializer)
    : m_keySerdeName(std::move(keySerdeName))
    , m_keyDeserializer(std::move(keyDeserializer))
    , m_valueSerdeName(std::move(valueSerdeName))
    , m_valueDeserializer(std::move(valueDeserializer))
    , m_fallbackSerdeName(std::move(fallbackSerdeName))
    , m_fallbackKeyDeserializer(std::move(fallbackKeyDeserializer))
    , m_fallbackValueDeserializer(std::move(fallbackValueDeserializer))
{ }

model::TopicMessageDTO ConsumerRecordDeserializer::deserialize(const ConsumedRecord& record) const
{
    model::TopicMessageDTO message;
    deserializeInto(message, record);
    return message;
}

void ConsumerRecordDeserializer::deserializeInto(model::TopicMessageDTO& message, const ConsumedRecord& record) const
{
    fillKey(message, record);
    fillValue(message, record);
    if (!record.headers.isEmpty()) {
        model::MessageHeaders headers;
        headers.reserve(record.headers.size());
        for (const api::RecordHeader& header : record.headers)
            headers.append(model::MessageHeader { header.key, header.value });
        message.setHeaders(std::move(headers));
    }
    message.setRawKey(record.key);
    message.setRawValue(record.value);
    message.setPartition(record.partition);
    message.setOffset(record.offset);
    message.setTimestampType(mapToTimestampType(record.timestampType));
    // A record without a timestamp shows none rather than a made-up time.
    if (!(record.timestampType == ConsumedRecord::TimestampType::NoTimestampType && record.timestamp < 0))
        message.setTimestampMs(record.timestamp);
    if (record.key)
        message.setKeySize(record.serializedKeySize >= 0 ? record.serializedKeySize : record.key->size());
    if (record.value)
        message.setValueSize(record.serializedValueSize >= 0 ? record.serializedValueSize : record.value->size());
    message.setHeadersSize(headersSize(record.headers));
}

void ConsumerRecordDeserializer::fillKey(model::TopicMessageDTO& message, const ConsumedRecord& record) const
{
    if (!record.key)
        return;
    const RecordHeadersImpl headers(noHeaders());
    try {
        api::DeserializeResult result = m_keyDeserializer(headers, *record.key);
        message.setKeyUtf8(std::move(result).takeUtf8Result());
        message.setKeySerde(m_keySerdeName);
        message.setKeyDeserializeProperties(std::move(result).takeAdditionalProperties());
        return;
    } catch (...) {
        const bool first = !m_fallbackNotes->keyWarned.exchange(true);
        log()->log(first ? spdlog::level::warn : spdlog::level::trace,
            "Error deserializing key for key topic: {}, partition {}, offset {}, with serde {}: {}{}", record.topic,
            record.partition, record.offset, m_keySerdeName, failureText(std::current_exception()),
            first ? " (shown as text; later keys that fail are logged at trace level)" : "");
    }
    const RecordHeadersImpl fallbackHeaders(noHeaders());
    message.setKeyUtf8(m_fallbackKeyDeserializer(fallbackHeaders, *record.key).utf8Result());
    message.setKeySerde(m_fallbackSerdeName);
}

void ConsumerRecordDeserializer::fillValue(model::TopicMessageDTO& message, const ConsumedRecord& record) const
{
    if (!record.value)
        return;
    const RecordHeadersImpl headers(record.headers);
    try {
        api::DeserializeResult result = m_valueDeserializer(headers, *record.value);
        message.setContentUtf8(std::move(result).takeUtf8Result());
        message.setValueSerde(m_valueSerdeName);
        message.setValueDeserializeProperties(std::move(result).takeAdditionalProperties());
        return;
    } catch (...) {
        const bool first = !m_fallbackNotes->valueWarned.exchange(true);
        log()->log(first ? spdlog::level::warn : spdlog::level::trace,
            "Error deserializing value for value topic: {}, partition {}, offset {}, with serde {}: {}{}", record.topic,
            record.partition, record.offset, m_valueSerdeName, failureText(std::current_exception()),
            first ? " (shown as text; later values that fail are logged at trace level)" : "");
    }
    message.setContentUtf8(m_fallbackValueDeserializer(headers, *record.value).utf8Result());
    message.setValueSerde(m_fallbackSerdeName);
}

model::TopicMessageDTO::TimestampTypeEnum ConsumerRecordDeserializer::mapToTimestampType(
    ConsumedRecord::TimestampType type)
{
    switch (type) {
    case ConsumedRecord::TimestampType::CreateTime:
        return model::TopicMessageDTO::TimestampTypeEnum::CREATE_TIME;
    case ConsumedRecord::TimestampType::LogAppendTime:
        return model::TopicMessageDTO::TimestampTypeEnum::LOG_APPEND_TIME;
    case ConsumedRecord::TimestampType::NoTimestampType:
        break;
    }
    return model::TopicMessageDTO::TimestampTypeEnum::NO_TIMESTAMP_TYPE;
}

std::int64_t ConsumerRecordDeserializer::headersSize(const QList<api::RecordHeader>& headers)
{
    std::int64_t total = 0;
    for (const api::RecordHeader& header : headers)
        total += header.key.toUtf8().size() + (header.value ? header.value->size() : 0);
    return total;
}

} // namespace orvanta::pt::serdes
