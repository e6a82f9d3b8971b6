/*
 * Holds partition and replica totals whose storage comes from one field list, with a constructor
 * that computes them from topic descriptions.
 */
#pragma once

#include "kafka/model/TopicDescription.h"
#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <cstdint>

namespace orvanta::pt::model {

// Partition and replica counts over some topic descriptions.
class PartitionsStats
{
// The computing constructor keeps two sums: online plus offline equals partitionsCount, and
// in-sync plus out-of-sync equals replicasCount.
#define PARTITIONS_STATS_FIELDS(F)                                                                                     \
    F(partitionsCount, PartitionsCount, std::int32_t)                                                                  \
    F(replicasCount, ReplicasCount, std::int32_t)                                                                      \
    F(onlinePartitionCount, OnlinePartitionCount, std::int32_t)                                                        \
    F(offlinePartitionCount, OfflinePartitionCount, std::int32_t)                                                      \
    F(inSyncReplicasCount, InSyncReplicasCount, std::int32_t)                                                          \
    F(outOfSyncReplicasCount, OutOfSyncReplicasCount, std::int32_t)                                                    \
    F(underReplicatedPartitionCount, UnderReplicatedPartitionCount, std::int32_t)
    // The computing constructor only adds to the members made here, so they have to start at zero.
    ORVANTA_VALUE(PartitionsStats, "PartitionsStats", PARTITIONS_STATS_FIELDS)
#undef PARTITIONS_STATS_FIELDS

public:
    PartitionsStats() = default;
    // Explicit, so a topic list never turns into totals by an implicit conversion.
    explicit PartitionsStats(const QList<kafka::TopicDescription>& topicDescriptions);
};

} // namespace orvanta::pt::model
