#include "pt/serdes/ProducerRecordCreator.h"

#include <stdexcept>

namespace orvanta::pt::serdes {

ProducerRecordCreator::ProducerRecordCreator(
    api::Serde::Serializer keySerializer, api::Serde::Serializer valueSerializer)
    : m_keySerializer(std::move(keySerializer))
    , m_valueSerializer(std::move(valueSerializer))
{ }

ProducedRecord ProducerRecordCreator::create(const QString& topic, std::optional<std::int32_t> partition,
    const std::optional<QString>& key, const std::optional<QString>& value, const std::optional<Headers>& headers) const
{
    if (topic.isEmpty())
        throw std::invalid_argument("Topic cannot be null.");
    if (partition && *partition < 0)
        throw std::invalid_argument("Invalid partition: " + std::to_string(*partition)
            + ". Partition number should always be non-negative or null.");
    ProducedRecord record;
    record.topic = topic;
    record.partition = partition;
    if (key)
        record.key = m_keySerializer(*key);
    if (value)
        record.value = m_valueSerializer(*value);
    if (headers)
        record.headers = createHeaders(*headers);
    return record;
}

QList<api::RecordHeader> ProducerRecordCreator::createHeaders(const Headers& headers)
{
    QList<api::RecordHeader> list;
    list.reserve(headers.size());
    for (const auto& [key, value] : headers) {
        if (!value)
            throw std::invalid_argument("Header value must not be null");
        if (key.isNull())
            throw std::invalid_argument("Null header keys are not permitted");
        list.append(api::RecordHeader { key, value->toUtf8() });
    }
    return list;
}

} // namespace orvanta::pt::serdes
