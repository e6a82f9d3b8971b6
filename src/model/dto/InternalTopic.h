/*
 * Declares the topic value type that combines replica health, partitions, configuration and
 * storage totals. Objects are put together by the static from(), which reads its sources once and
 * passes the results to the generated builder. The topic holds its partitions and configuration
 * entries as nested values.
 */
#pragma once

#include "kafka/model/ConfigEntry.h"
#include "kafka/model/TopicDescription.h"
#include "model/dto/CleanupPolicy.h"
#include "model/dto/InternalLogDirStats.h"
#include "model/dto/InternalPartition.h"
#include "model/dto/InternalPartitionsOffsets.h"
#include "model/dto/InternalTopicConfig.h"
#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <cstdint>
#include <optional>

namespace orvanta::pt::model {

// A topic as the user interface sees it.
class InternalTopic
{
// replicationFactor comes from one partition, whereas replicas, inSyncReplicas and
// underReplicatedPartitions are taken from statistics over the whole topic. The partitions map is
// keyed by partition number. cleanUpPolicy is optional by type, yet from() fills it in every case,
// with UNKNOWN when no policy is found. segmentSize and segmentCount add up all counted replicas,
// so three copies of 100 give 300 and 3.
#define INTERNAL_TOPIC_FIELDS(F)                                                                                       \
    F(name, Name, QString)                                                                                             \
    F(internal, Internal, bool)                                                                                        \
    F(replicas, Replicas, std::int32_t)                                                                                \
    F(partitionCount, PartitionCount, std::int32_t)                                                                    \
    F(inSyncReplicas, InSyncReplicas, std::int32_t)                                                                    \
    F(replicationFactor, ReplicationFactor, std::int32_t)                                                              \
    F(underReplicatedPartitions, UnderReplicatedPartitions, std::int32_t)                                              \
    F(partitions, Partitions, QMap<std::int32_t, InternalPartition>)                                                   \
    F(topicConfigs, TopicConfigs, QList<InternalTopicConfig>)                                                          \
    F(cleanUpPolicy, CleanUpPolicy, std::optional<CleanupPolicy>)                                                      \
    F(segmentSize, SegmentSize, std::int64_t)                                                                          \
    F(segmentCount, SegmentCount, std::int64_t)
    // This variant of the shape macro also supplies the builder that from() uses; a field added to
    // the list above needs a matching builder call there to receive a value.
    ORVANTA_BUILT_VALUE(InternalTopic, "InternalTopic", INTERNAL_TOPIC_FIELDS)
#undef INTERNAL_TOPIC_FIELDS

public:
    bool isInternal() const
    {
        return m_internal;
    }

    // Builds the topic from its description, its configuration entries, the
    // offsets of the cluster's partitions and the log-directory totals. A
    // topic is internal when the cluster says so or its name starts with the
    // prefix ("_" when absent or empty).
    static InternalTopic from(const kafka::TopicDescription& topicDescription, const QList<kafka::ConfigEntry>& configs,
        const InternalPartitionsOffsets& partitionsOffsets, const InternalLogDirStats& logDirInfo,
        const std::optional<QString>& internalTopicPrefix);
};

} // namespace orvanta::pt::model
