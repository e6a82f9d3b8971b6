#pragma once

#include "kafka/model/TopicPartition.h"
#include "model/support/ModelShapes.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <cstdint>
#include <optional>

namespace orvanta::pt::model {

// The earliest and latest offsets of the partitions of some topics.
class InternalPartitionsOffsets
{
public:
    class Offsets
    {
#define INTERNAL_OFFSETS_FIELDS(F) F(earliest, Earliest, std::int64_t) F(latest, Latest, std::int64_t)
        ORVANTA_VALUE(Offsets, "InternalPartitionsOffsets.Offsets", INTERNAL_OFFSETS_FIELDS)
#undef INTERNAL_OFFSETS_FIELDS
    public:
        Offsets(std::int64_t earliest, std::int64_t latest)
            : m_earliest(earliest)
            , m_latest(latest)
        { }
    };

    InternalPartitionsOffsets() = default;
    explicit InternalPartitionsOffsets(const QMap<kafka::TopicPartition, Offsets>& offsets);

    // The offsets of one partition, if known.
    std::optional<Offsets> get(const QString& topic, int partition) const;

private:
    QHash<kafka::TopicPartition, Offsets> m_table;
};

} // namespace orvanta::pt::model
