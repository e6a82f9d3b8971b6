/*
 * Plain value types that nest a cluster's brokers, topics and partitions. Partitions refer to
 * brokers by id, and broker() turns such an id back into its node.
 */
#pragma once

#include "kafka/protocol/KafkaTypes.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace orvanta::kafka::protocol {

struct PartitionMetadata
{
    qint16 errorCode = 0;
    int partition = 0;
    int leader = -1; // -1: no leader
    int leaderEpoch = -1;
    QList<int> replicas;
    QList<int> isr;
    QList<int> offlineReplicas;

    friend bool operator==(const PartitionMetadata&, const PartitionMetadata&) = default;
};

struct TopicMetadata
{
    qint16 errorCode = 0;
    QString name;
    bool internal = false;
    QList<PartitionMetadata> partitions;

    friend bool operator==(const TopicMetadata&, const TopicMetadata&) = default;
};

struct ClusterMetadata
{
    std::optional<QString> clusterId;
    int controllerId = -1;
    QList<Node> brokers;
    QList<TopicMetadata> topics;

    // The pointer aims into brokers, so it holds only while this object lives and that list is
    // unchanged. Null means that no listed node has the id.
    const Node* broker(int id) const
    {
        for (const Node& node : brokers) {
            if (node.id == id)
                return &node;
        }
        return nullptr;
    }

    friend bool operator==(const ClusterMetadata&, const ClusterMetadata&) = default;
};

} // namespace orvanta::kafka::protocol
