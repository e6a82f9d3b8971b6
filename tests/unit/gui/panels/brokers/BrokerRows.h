/*
 * Builds in-memory broker, config, log directory and cluster values for tests, with no Kafka
 * connection. One small factory makes the nodes, and the others call it so that replicas, leaders
 * and broker rows with the same id carry matching host and port. A broker row needs a spread
 * first: build the distribution from leader counts, then pass it in with the broker's id. The
 * cluster state takes a separate path, going through a full statistics object with a fixed topic
 * layout. The functions share no state, so each call yields a fresh value.
 */
#pragma once

// Brokers as the facade delivers them, made from a partition spread the way
// the broker service computes counts and skews. Header only.

#include "kafka/model/TopicDescription.h"
#include "logic/state/BrokerWithDiskUsage.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/InternalClusterState.h"
#include "model/dto/PartitionDistributionStats.h"
#include "model/dto/Statistics.h"

#include <QtCore/QMap>

namespace brokertest {

using orvanta::logic::state::BrokerWithDiskUsage;
namespace model = orvanta::pt::model;

// Host and port both derive from the id: node(2) is host2 on port 9092.
inline model::kafka::Node node(int id)
{
    return model::kafka::Node { id, QStringLiteral("host%1").arg(id), 9090 + id, std::nullopt };
}

// Broker id -> partitions it leads (each with itself as the only replica).
inline model::PartitionDistributionStats distribution(const QMap<int, int>& ledBy, int minPartitionsForSkew = 50)
{
    model::kafka::TopicDescription topic;
    topic.name = QStringLiteral("t");
    // Numbering runs on across brokers, so no two partitions of the topic share a number. QMap
    // iterates in ascending key order: {1: 3, 2: 1} gives broker 1 partitions 0 to 2 and broker 2
    // partition 3. A count of zero adds no partition for that broker.
    int number = 0;
    for (auto it = ledBy.cbegin(); it != ledBy.cend(); ++it) {
        for (int i = 0; i < it.value(); ++i) {
            model::kafka::TopicPartitionInfo info;
            info.partition = number++;
            info.replicas.append(node(it.key()));
            info.isr.append(node(it.key()));
            info.leader = node(it.key());
            topic.partitions.append(info);
        }
    }
    QMap<QString, model::kafka::TopicDescription> topics { { topic.name, topic } };
    const auto statistics = model::Statistics::empty()
                                .toBuilder()
                                .status(model::ServerStatusDTO::ONLINE)
                                .topicDescriptions(topics)
                                .build();
    return model::PartitionDistributionStats::create(statistics, minPartitionsForSkew);
}

inline BrokerWithDiskUsage broker(int id, const model::PartitionDistributionStats& spread,
    std::optional<qint64> size = std::nullopt, std::optional<qint32> segments = std::nullopt)
{
    BrokerWithDiskUsage row { model::InternalBroker(node(id), spread), {}, {}, {}, std::nullopt };
    // The id is set here as well as in the node, so both halves of the row describe the same
    // broker.
    row.diskUsageDTO.setBrokerId(id);
    // Size and segment count are independent optionals; an omitted one is passed on as nullopt,
    // not as zero.
    row.diskUsageDTO.setSegmentSize(size);
    row.diskUsageDTO.setSegmentCount(segments);
    return row;
}

// A nullopt value stays distinct from an empty string.
inline model::InternalBrokerConfig config(
    const QString& name, const std::optional<QString>& value, bool sensitive = false)
{
    return model::InternalBrokerConfig::builder()
        .name(name)
        .value(value)
        .source(model::kafka::ConfigEntry::ConfigSource::STATIC_BROKER_CONFIG)
        .isSensitive(sensitive)
        .isReadOnly(false)
        .synonyms({})
        .build();
}

// A log directory holding topics with the given partition counts.
inline model::BrokersLogdirsDTO logDir(
    const QString& path, const QList<int>& partitionsPerTopic, const std::optional<QString>& error = std::nullopt)
{
    QList<model::BrokerTopicLogdirsDTO> topics;
    // Advances for every topic, even one with no partitions: {2, 0, 1} gives topic0 with
    // partitions 0 and 1, an empty topic1, and topic2 with partition 0, 300 in total size.
    int index = 0;
    for (int count : partitionsPerTopic) {
        QList<model::BrokerTopicPartitionLogdirDTO> partitions;
        for (int p = 0; p < count; ++p) {
            model::BrokerTopicPartitionLogdirDTO partition;
            partition.setPartition(p);
            partition.setSize(100);
            partitions << partition;
        }
        model::BrokerTopicLogdirsDTO topic;
        topic.setName(QStringLiteral("topic%1").arg(index++));
        topic.setPartitions(partitions);
        topics << topic;
    }
    model::BrokersLogdirsDTO dir;
    dir.setName(path);
    // An error does not clear the topics; a caller wanting a failed directory without contents
    // passes an empty list.
    dir.setError(error);
    dir.setTopics(topics);
    return dir;
}

// Three brokers and 16 partitions of two replicas: 14 online, 2 without a
// leader, 2 with one replica out of sync (14 of 16 online, 30 of 32 in sync).
inline model::InternalClusterState clusterState(std::optional<int> controller)
{
    model::kafka::TopicDescription topic;
    topic.name = QStringLiteral("t");
    for (int i = 0; i < 16; ++i) {
        model::kafka::TopicPartitionInfo info;
        info.partition = i;
        info.replicas = { node(1), node(2) };
        // Partitions 0 and 1 lack node 2 in sync, which gives 2 * 1 + 14 * 2 = 30 in-sync
        // replicas.
        info.isr = i < 2 ? QList<model::kafka::Node> { node(1) } : QList<model::kafka::Node> { node(1), node(2) };
        // Partitions 14 and 15 get no leader but keep both replicas in sync, so the offline and
        // out-of-sync groups never overlap.
        if (i < 14) {
            info.leader = node(1);
        }
        topic.partitions.append(info);
    }
    model::kafka::ClusterDescription description;
    // Node 3 is in the cluster but holds no replica.
    description.nodes = { node(1), node(2), node(3) };
    // With nullopt the description keeps its default controller. The id is not checked against the
    // three nodes above.
    if (controller) {
        description.controller = node(*controller);
    }
    const auto statistics = model::Statistics::empty()
                                .toBuilder()
                                .status(model::ServerStatusDTO::ONLINE)
                                .version(QStringLiteral("3.9-IV0"))
                                .clusterDescription(description)
                                .topicDescriptions({ { topic.name, topic } })
                                .build();
    return model::InternalClusterState(orvanta::model::cluster::ClusterContext(), statistics);
}

} // namespace brokertest
