/*
 * Flattens the nested answer, broker to directory to replica, into one element per directory, and
 * regroups the replicas of each directory by topic. toBrokerLogDirsList walks the two outer
 * levels, toBrokerLogDirs does the grouping, and toTopicLogDirs writes the partition entries. The
 * broker id is handed down through all three because it is stored on the partitions, not on the
 * directory element.
 */
#include "model/mapper/DescribeLogDirsMapper.h"

#include <QtCore/QMap>

namespace orvanta::pt::mapper {

QList<model::BrokersLogdirsDTO> DescribeLogDirsMapper::toBrokerLogDirsList(
    const model::kafka::LogDirsDescription& answer)
{
    QList<model::BrokersLogdirsDTO> result;
    for (auto broker = answer.cbegin(); broker != answer.cend(); ++broker) {
        for (auto dir = broker.value().cbegin(); dir != broker.value().cend(); ++dir)
            result.append(toBrokerLogDirs(broker.key(), dir.key(), dir.value()));
    }
    return result;
}

model::BrokersLogdirsDTO DescribeLogDirsMapper::toBrokerLogDirs(
    int brokerId, const QString& path, const model::kafka::LogDirInfo& info)
{
    model::BrokersLogdirsDTO dto;
    dto.setName(path);
    dto.setError(info.error);
    // The map gathers replicas that may be scattered in the input and yields topics in name order:
    // a-0, b-0, a-1 become topic a with two entries, then b with one. A directory without replicas
    // gets an empty topic list.
    QMap<QString, QList<ReplicaEntry>> byTopic;
    for (auto it = info.replicaInfos.cbegin(); it != info.replicaInfos.cend(); ++it)
        byTopic[it.key().topic].append(ReplicaEntry(it.key(), it.value()));
    QList<model::BrokerTopicLogdirsDTO> topics;
    for (auto it = byTopic.cbegin(); it != byTopic.cend(); ++it)
        topics.append(toTopicLogDirs(brokerId, it.key(), it.value()));
    dto.setTopics(topics);
    return dto;
}

model::BrokerTopicLogdirsDTO DescribeLogDirsMapper::toTopicLogDirs(
    int brokerId, const QString& topic, const QList<ReplicaEntry>& entries)
{
    model::BrokerTopicLogdirsDTO dto;
    dto.setName(topic);
    QList<model::BrokerTopicPartitionLogdirDTO> partitions;
    for (const ReplicaEntry& entry : entries) {
        model::BrokerTopicPartitionLogdirDTO partition;
        partition.setPartition(entry.first.partition);
        partition.setSize(entry.second.size);
        partition.setOffsetLag(entry.second.offsetLag);
        partition.setBroker(brokerId);
        partitions.append(partition);
    }
    dto.setPartitions(partitions);
    return dto;
}

} // namespace orvanta::pt::mapper
