/*
 * Adds up partition and replica counts over topic descriptions in a single pass, taking a
 * partition as online when it has a leader.
 */
#include "model/dto/PartitionsStats.h"

namespace orvanta::pt::model {

PartitionsStats::PartitionsStats(const QList<kafka::TopicDescription>& topicDescriptions)
{
    for (const kafka::TopicDescription& topic : topicDescriptions) {
        for (const kafka::TopicPartitionInfo& partition : topic.partitions) {
            const auto replicas = static_cast<std::int32_t>(partition.replicas.size());
            const auto inSync = static_cast<std::int32_t>(partition.isr.size());
            m_partitionsCount += 1;
            m_replicasCount += replicas;
            if (partition.leader)
                m_onlinePartitionCount += 1;
            else
                m_offlinePartitionCount += 1;
            m_inSyncReplicasCount += inSync;
            m_outOfSyncReplicasCount += replicas - inSync;
            // Three replicas with two in sync add 1 to the out-of-sync total and mark the
            // partition as under-replicated, whether or not it has a leader.
            if (replicas > inSync)
                m_underReplicatedPartitionCount += 1;
        }
    }
}

} // namespace orvanta::pt::model
