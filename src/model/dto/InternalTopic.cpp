/*
 * Joins a topic's description, configuration, offsets and log directory totals into one
 * InternalTopic. The partitions are built first, each looking up its own offsets and segments,
 * then the topic-wide figures are gathered, and last the builder receives everything. Missing
 * offsets or segments do not stop the build.
 */
#include "model/dto/InternalTopic.h"

#include "model/dto/PartitionsStats.h"

namespace orvanta::pt::model {

InternalTopic InternalTopic::from(const kafka::TopicDescription& topicDescription,
    const QList<kafka::ConfigEntry>& configs, const InternalPartitionsOffsets& partitionsOffsets,
    const InternalLogDirStats& logDirInfo, const std::optional<QString>& internalTopicPrefix)
{
    // An empty prefix has to be replaced, because every name starts with the empty string and all
    // topics would then count as internal.
    const QString prefix
        = internalTopicPrefix && !internalTopicPrefix->isEmpty() ? *internalTopicPrefix : QStringLiteral("_");
    const QString& name = topicDescription.name;

    QMap<std::int32_t, InternalPartition> partitions;
    for (const kafka::TopicPartitionInfo& info : topicDescription.partitions) {
        QList<InternalReplica> replicas;
        for (const kafka::Node& node : info.replicas) {
            // Leadership is decided by comparing ids, and only if a leader exists, while in-sync
            // membership uses the equality of Node.
            replicas.append(InternalReplica::builder()
                                .broker(node.id)
                                .leader(info.leader && info.leader->id == node.id)
                                .inSync(info.isr.contains(node))
                                .build());
        }
        // The builder is kept in a variable and not finished yet, so the optional figures below
        // can be added only when they are found; build() runs once at the end of the loop body.
        auto partition = InternalPartition::builder()
                             .partition(info.partition)
                             .leader(info.leader ? std::optional<std::int32_t>(info.leader->id) : std::nullopt)
                             .replicas(replicas)
                             .replicasCount(static_cast<std::int32_t>(info.replicas.size()))
                             .inSyncReplicasCount(static_cast<std::int32_t>(info.isr.size()));
        if (const auto offsets = partitionsOffsets.get(name, info.partition)) {
            partition.offsetMin(offsets->getEarliest());
            partition.offsetMax(offsets->getLatest());
        }
        const auto segments = logDirInfo.getPartitionsStats().constFind(kafka::TopicPartition { name, info.partition });
        if (segments != logDirInfo.getPartitionsStats().cend()) {
            partition.segmentSize(segments->getSegmentSize());
            partition.segmentCount(segments->getSegmentsCount());
        }
        // Keyed by partition number, so iteration runs in ascending order and a repeated number
        // would replace the earlier entry.
        partitions.insert(info.partition, partition.build());
    }

    // PartitionsStats works on a list of topics, so a list of one restricts its totals to this
    // topic.
    const PartitionsStats stats(QList<kafka::TopicDescription> { topicDescription });
    // Taken from the first partition alone: if it has 3 replicas and another has 2, the result is
    // 3. The check for an empty list must come first, since constFirst() needs an element.
    const std::int32_t replicationFactor = topicDescription.partitions.isEmpty()
        ? 0
        : static_cast<std::int32_t>(topicDescription.partitions.constFirst().replicas.size());

    std::int64_t segmentSize = 0;
    std::int64_t segmentCount = 0;
    // A topic without log directory data keeps 0 for both totals, unlike its partitions, whose
    // segment fields stay absent.
    const auto topicSegments = logDirInfo.getTopicStats().constFind(name);
    if (topicSegments != logDirInfo.getTopicStats().cend()) {
        segmentSize = topicSegments->getSegmentSize();
        segmentCount = topicSegments->getSegmentsCount();
    }

    QList<InternalTopicConfig> topicConfigs;
    topicConfigs.reserve(configs.size());
    std::optional<CleanupPolicy> cleanupPolicy;
    for (const kafka::ConfigEntry& entry : configs) {
        topicConfigs.append(InternalTopicConfig::from(entry));
        // Once a policy is set, later entries of the same name are ignored. An entry without a
        // value settles on UNKNOWN, the same result as having no such entry.
        if (!cleanupPolicy && entry.name == QStringLiteral("cleanup.policy"))
            cleanupPolicy = entry.value ? cleanupPolicyFromString(*entry.value) : CleanupPolicy::UNKNOWN;
    }

    return builder()
        .name(name)
        .internal(topicDescription.internal || name.startsWith(prefix))
        .replicas(stats.getReplicasCount())
        .partitionCount(stats.getPartitionsCount())
        .inSyncReplicas(stats.getInSyncReplicasCount())
        .replicationFactor(replicationFactor)
        .underReplicatedPartitions(stats.getUnderReplicatedPartitionCount())
        .partitions(partitions)
        .topicConfigs(topicConfigs)
        .cleanUpPolicy(cleanupPolicy.value_or(CleanupPolicy::UNKNOWN))
        .segmentSize(segmentSize)
        .segmentCount(segmentCount)
        .build();
}

} // namespace orvanta::pt::model
