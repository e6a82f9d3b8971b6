#pragma once

#include "pt/serdes/ProducedRecord.h"
#include "pt/serdes/api/Serde.h"

#include <QtCore/QList>
#include <utility>

namespace orvanta::pt::serdes {

// Turns one produce request into a record, encoding key and value with the chosen serializers.
class ProducerRecordCreator
{
public:
    // Sent in list order; a key may repeat.
    using Headers = QList<std::pair<QString, std::optional<QString>>>;

    ProducerRecordCreator(api::Serde::Serializer keySerializer, api::Serde::Serializer valueSerializer);

    // Key first, then value; a serializer failure ends the call and nothing is made.
    ProducedRecord create(const QString& topic, std::optional<std::int32_t> partition,
        const std::optional<QString>& key, const std::optional<QString>& value,
        const std::optional<Headers>& headers) const;

    static QList<api::RecordHeader> createHeaders(const Headers& headers);

private:
    api::Serde::Serializer m_keySerializer;
    api::Serde::Serializer m_valueSerializer;
};

} // namespace orvanta::pt::serdes
