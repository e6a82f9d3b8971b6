/*
 * Turns one statistics snapshot into the flat figures of a cluster overview. The initialiser list
 * copies what can be read directly, the constructor body then adds the last error, the controller
 * and the disk usage, and PartitionsStats works out the partition and replica totals from the
 * topic descriptions.
 */
#include "model/dto/InternalClusterState.h"

#include "common/exception/CausedException.h"
#include "model/dto/PartitionsStats.h"

namespace orvanta::pt::model {

using common::exception::ExceptionText;

InternalClusterState::InternalClusterState(
    const orvanta::model::cluster::ClusterContext& cluster, const Statistics& statistics)
    : m_name(cluster.getClusterProperties().getName())
    , m_status(statistics.getStatus())
    , m_topicCount(static_cast<std::int32_t>(statistics.getTopicDescriptions().size()))
    , m_brokerCount(static_cast<std::int32_t>(statistics.getClusterDescription().nodes.size()))
    , m_version(statistics.getVersion())
    , m_features(statistics.getFeatures())
{
    // A null exception pointer means that no error was recorded, and lastError then stays absent.
    // Otherwise the exception is reduced to two texts, so the state does not hold on to the
    // exception object.
    if (const std::exception_ptr& error = statistics.getLastKafkaException()) {
        MetricsCollectionErrorDTO lastError;
        lastError.setMessage(ExceptionText::message(error));
        lastError.setStackTrace(ExceptionText::details(error));
        m_lastError = lastError;
    }
    // The field receives the controller's broker id, not a number of controllers: with broker 3 as
    // controller it is 3. Without a known controller it stays absent.
    if (const auto& controller = statistics.getClusterDescription().controller)
        m_activeControllers = controller->id;

    QList<BrokerDiskUsageDTO> diskUsage;
    const auto& brokerStats = statistics.getLogDirInfo().getBrokerStats();
    for (auto it = brokerStats.cbegin(); it != brokerStats.cend(); ++it) {
        BrokerDiskUsageDTO usage;
        usage.setBrokerId(it.key());
        usage.setSegmentSize(it.value().getSegmentSize());
        usage.setSegmentCount(it.value().getSegmentsCount());
        diskUsage.append(usage);
    }
    // Assigned even when no broker reported directories, so after construction the field is
    // present and possibly empty.
    m_diskUsage = diskUsage;

    const PartitionsStats stats(statistics.getTopicDescriptions().values());
    m_onlinePartitionCount = stats.getOnlinePartitionCount();
    m_offlinePartitionCount = stats.getOfflinePartitionCount();
    m_inSyncReplicasCount = stats.getInSyncReplicasCount();
    m_replicasCount = stats.getReplicasCount();
    m_outOfSyncReplicasCount = stats.getOutOfSyncReplicasCount();
    m_underReplicatedPartitionCount = stats.getUnderReplicatedPartitionCount();
}

} // namespace orvanta::pt::model
