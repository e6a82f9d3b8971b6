/*
 * Holds the offsets of one partition within a group, together with the consumer assigned to it.
 */
#pragma once

#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::model {

// One partition of a consumer group with its offsets and the member that reads it.
class ConsumerGroupTopicPartitionDTO
{
// Nothing here derives consumerLag from the two offsets, so whoever sets them must set the lag
// too. With endOffset 120 and currentOffset 100 it would be 20. An absent currentOffset is not
// offset 0, and consumerId and host can be left absent for a partition without a reader.
#define CONSUMERGROUPTOPICPARTITIONDTO_FIELDS(F)                                                                       \
    F(topic, Topic, std::optional<QString>)                                                                            \
    F(partition, Partition, std::optional<qint32>)                                                                     \
    F(currentOffset, CurrentOffset, std::optional<qint64>)                                                             \
    F(endOffset, EndOffset, std::optional<qint64>)                                                                     \
    F(consumerLag, ConsumerLag, std::optional<qint64>)                                                                 \
    F(consumerId, ConsumerId, std::optional<QString>)                                                                  \
    F(host, Host, std::optional<QString>)
    ORVANTA_DTO(ConsumerGroupTopicPartitionDTO, CONSUMERGROUPTOPICPARTITIONDTO_FIELDS)
#undef CONSUMERGROUPTOPICPARTITIONDTO_FIELDS
};

} // namespace orvanta::pt::model
