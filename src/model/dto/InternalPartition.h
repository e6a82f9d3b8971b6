/*
 * Declares the value type for one partition, which is filled through its builder and then stored
 * in a topic's partition map.
 */
#pragma once

#include "model/dto/InternalReplica.h"
#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <cstdint>
#include <optional>

namespace orvanta::pt::model {

// One partition of a topic with its replicas, offsets and segment totals.
class InternalPartition
{
// An absent leader means that the partition has none at the moment. Offsets and segment figures
// are absent when the lookups for the partition found nothing, so absence must not be read as 0.
// The two replica counts are stored beside the replica list rather than derived from it:
// InternalTopic::from takes them from the sizes of the description's replica and in-sync lists.
// segmentSize covers all counted replicas of the partition, not a single copy.
#define INTERNAL_PARTITION_FIELDS(F)                                                                                   \
    F(partition, Partition, std::int32_t)                                                                              \
    F(leader, Leader, std::optional<std::int32_t>)                                                                     \
    F(replicas, Replicas, QList<InternalReplica>)                                                                      \
    F(inSyncReplicasCount, InSyncReplicasCount, std::int32_t)                                                          \
    F(replicasCount, ReplicasCount, std::int32_t)                                                                      \
    F(offsetMin, OffsetMin, std::optional<std::int64_t>)                                                               \
    F(offsetMax, OffsetMax, std::optional<std::int64_t>)                                                               \
    F(segmentSize, SegmentSize, std::optional<std::int64_t>)                                                           \
    F(segmentCount, SegmentCount, std::optional<std::int32_t>)
    ORVANTA_BUILT_VALUE(InternalPartition, "InternalPartition", INTERNAL_PARTITION_FIELDS)
#undef INTERNAL_PARTITION_FIELDS
};

} // namespace orvanta::pt::model
