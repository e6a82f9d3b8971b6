#pragma once

#include <QtCore/QString>
#include <cstdint>

namespace orvanta::pt::service {

// Where a produced record was written.
struct RecordMetadata
{
    QString topic;
    std::int32_t partition = -1;
    std::int64_t offset = -1;
    std::int64_t timestamp = -1;
    // Bytes of the encoded key and value; -1 for an absent one.
    std::int32_t serializedKeySize = -1;
    std::int32_t serializedValueSize = -1;

    friend bool operator==(const RecordMetadata&, const RecordMetadata&) = default;
    QString toString() const
    {
        return topic + QLatin1Char('-') + QString::number(partition) + QLatin1Char('@') + QString::number(offset);
    }
};

} // namespace orvanta::pt::service
