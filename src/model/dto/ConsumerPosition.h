#pragma once

#include "model/dto/PollingModeDTO.h"
#include "model/dto/TopicPartition.h"
#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <cstdint>
#include <optional>

namespace orvanta::pt::model {

// The start position of a message query.
class ConsumerPosition
{
public:
    // One start offset for every partition, or one per partition: exactly one
    // of the two (std::invalid_argument otherwise).
    class Offsets
    {
#define ORVANTA_OFFSETS_FIELDS(F)                                                                                      \
    F(offset, Offset, std::optional<std::int64_t>)                                                                     \
    F(tpOffsets, TpOffsets, std::optional<QMap<TopicPartition, std::int64_t>>)
        ORVANTA_RECORD(Offsets, "Offsets", ORVANTA_OFFSETS_FIELDS)
    public:
        Offsets(std::optional<std::int64_t> offset, std::optional<QMap<TopicPartition, std::int64_t>> tpOffsets);
#undef ORVANTA_OFFSETS_FIELDS
    };

#define ORVANTA_CONSUMER_POSITION_FIELDS(F)                                                                            \
    F(pollingMode, PollingMode, PollingModeDTO)                                                                        \
    F(topic, Topic, QString)                                                                                           \
    F(partitions, Partitions, QList<TopicPartition>)                                                                   \
    F(timestamp, Timestamp, std::optional<std::int64_t>)                                                               \
    F(offsets, Offsets, std::optional<Offsets>)
    ORVANTA_RECORD(ConsumerPosition, "ConsumerPosition", ORVANTA_CONSUMER_POSITION_FIELDS)
#undef ORVANTA_CONSUMER_POSITION_FIELDS

public:
    ConsumerPosition(PollingModeDTO pollingMode, QString topic, QList<TopicPartition> partitions,
        std::optional<std::int64_t> timestamp, std::optional<Offsets> offsets);

    // Throws ValidationException "offsets not provided for MODE" or
    // "timestamp not provided for MODE" for a mode that needs the missing value.
    static ConsumerPosition create(PollingModeDTO pollingMode, const QString& topic, const QList<int>& partitions,
        std::optional<std::int64_t> timestamp, std::optional<std::int64_t> offset);
};

} // namespace orvanta::pt::model
