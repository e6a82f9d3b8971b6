#pragma once

#include "model/dto/TopicMessageDTO.h"
#include "pt/serdes/ConsumedRecord.h"
#include "pt/serdes/api/Serde.h"

#include <atomic>
#include <memory>

namespace orvanta::pt::serdes {

// Turns one consumed record into the message the browser shows. A key or value the
// chosen serde cannot decode is decoded again by the fallback serde (raw UTF-8 text);
// the first such key and the first such value are logged at warning level, later
// ones (of this deserializer and its copies) at trace level.
class ConsumerRecordDeserializer
{
public:
    ConsumerRecordDeserializer(QString keySerdeName, api::Serde::Deserializer keyDeserializer, QString valueSerdeName,
        api::Serde::Deserializer valueDeserializer, QString fallbackSerdeName,
        api::Serde::Deserializer fallbackKeyDeserializer, api::Serde::Deserializer fallbackValueDeserializer);

    model::TopicMessageDTO deserialize(const ConsumedRecord& record) const;
    // The same into an empty message.
    void deserializeInto(model::TopicMessageDTO& message, const ConsumedRecord& record) const;

    const QString& keySerdeName() const { return m_keySerdeName; }
    const QString& valueSerdeName() const { return m_valueSerdeName; }

    static model::TopicMessageDTO::TimestampTypeEnum mapToTimestampType(ConsumedRecord::TimestampType type);
    static std::int64_t headersSize(const QList<api::RecordHeader>& headers);

private:
    void fillKey(model::TopicMessageDTO& message, const ConsumedRecord& record) const;
    void fillValue(model::TopicMessageDTO& message, const ConsumedRecord& record) const;

    QString m_keySerdeName;
    api::Serde::Deserializer m_keyDeserializer;
    QString m_valueSerdeName;
    api::Serde::Deserializer m_valueDeserializer;
    QString m_fallbackSerdeName;
    api::Serde::Deserializer m_fallbackKeyDeserializer;
    api::Serde::Deserializer m_fallbackValueDeserializer;

    struct FallbackNotes
    {
        std::atomic<bool> keyWarned { false };
        std::atomic<bool> valueWarned { false };
    };
    std::shared_ptr<FallbackNotes> m_fallbackNotes = std::make_shared<FallbackNotes>();
};

} // namespace orvanta::pt::serdes
