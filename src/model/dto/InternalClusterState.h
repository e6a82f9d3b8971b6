/*
 * Declares the value type for a cluster's overview: name, status, last error, topic and broker
 * counts, partition health, disk usage and features. The constructor does all the work in one pass
 * over a cluster context and a statistics snapshot, so the counts describe the same moment as the
 * snapshot. The fields hold their own values, and a newer snapshot calls for a new object.
 */
#pragma once

#include "model/cluster/ClusterContext.h"
#include "model/dto/BrokerDiskUsageDTO.h"
#include "model/dto/ClusterFeature.h"
#include "model/dto/MetricsCollectionErrorDTO.h"
#include "model/dto/ServerStatusDTO.h"
#include "model/dto/Statistics.h"
#include "model/support/Decimal.h"
#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <cstdint>
#include <optional>

namespace orvanta::pt::model {

// The figures of the cluster overview, computed from a snapshot.
class InternalClusterState
{
// Optional fields mark what a snapshot may lack: lastError is absent when the last collection left
// no exception, and activeControllers when no controller is known. The counts are plain integers,
// so for them 0 is an ordinary result, as for a cluster without topics. Each entry gives the field
// name, its capitalised form for the accessors and its type.
#define INTERNAL_CLUSTER_STATE_FIELDS(F)                                                                               \
    F(name, Name, QString)                                                                                             \
    F(status, Status, ServerStatusDTO)                                                                                 \
    F(lastError, LastError, std::optional<MetricsCollectionErrorDTO>)                                                  \
    F(topicCount, TopicCount, std::int32_t)                                                                            \
    F(brokerCount, BrokerCount, std::int32_t)                                                                          \
    F(activeControllers, ActiveControllers, std::optional<std::int32_t>)                                               \
    F(onlinePartitionCount, OnlinePartitionCount, std::int32_t)                                                        \
    F(offlinePartitionCount, OfflinePartitionCount, std::int32_t)                                                      \
    F(inSyncReplicasCount, InSyncReplicasCount, std::int32_t)                                                          \
    F(replicasCount, ReplicasCount, std::int32_t)                                                                      \
    F(outOfSyncReplicasCount, OutOfSyncReplicasCount, std::int32_t)                                                    \
    F(underReplicatedPartitionCount, UnderReplicatedPartitionCount, std::int32_t)                                      \
    F(diskUsage, DiskUsage, std::optional<QList<BrokerDiskUsageDTO>>)                                                  \
    F(version, Version, QString)                                                                                       \
    F(features, Features, QList<ClusterFeature>)                                                                       \
    F(bytesInPerSec, BytesInPerSec, std::optional<orvanta::model::support::Decimal>)                                   \
    F(bytesOutPerSec, BytesOutPerSec, std::optional<orvanta::model::support::Decimal>)
    ORVANTA_VALUE(InternalClusterState, "InternalClusterState", INTERNAL_CLUSTER_STATE_FIELDS)
#undef INTERNAL_CLUSTER_STATE_FIELDS

public:
    // The cluster context supplies only the name; the other figures this constructor sets come
    // from the statistics. Sizes of containers are narrowed to 32 bits to fit the count fields.
    InternalClusterState(const orvanta::model::cluster::ClusterContext& cluster, const Statistics& statistics);
};

} // namespace orvanta::pt::model
