#pragma once

#include "model/dto/TopicPartition.h"
#include "pt/emitter/EnhancedConsumer.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace orvanta::model::cluster {
class ClusterContext;
}

namespace orvanta::pt::service {

// What the message service needs of a cluster: the topic check, offsets and
// record deletion of the admin side, the client settings for its producers,
// and the consumer of each query. Every call blocks for a bounded time.
class MessagesClusterAccess
{
public:
    enum class OffsetKind { Earliest, Latest };

    virtual ~MessagesClusterAccess() = default;

    // The topic's partition numbers in the cluster's order; nothing when the
    // cluster does not know the topic.
    virtual std::optional<QList<int>> describeTopic(
        const ::orvanta::model::cluster::ClusterContext& cluster, const QString& topic)
        = 0;
    // Every partition's offset of the kind; nothing when the cluster does not
    // know the topic. A partition without leader fails with ValidationException
    // "Topic partition %s has no leader".
    virtual std::optional<QMap<model::TopicPartition, std::int64_t>> listTopicOffsets(
        const ::orvanta::model::cluster::ClusterContext& cluster, const QString& topic, OffsetKind kind)
        = 0;
    // Removes the records before each offset.
    virtual void deleteRecords(const ::orvanta::model::cluster::ClusterContext& cluster,
        const QMap<model::TopicPartition, std::int64_t>& before)
        = 0;
    // The Java client properties of the cluster: its security settings and
    // "bootstrap.servers".
    virtual QMap<QString, QString> producerProperties(const ::orvanta::model::cluster::ClusterContext& cluster) = 0;
    // A new message consumer with the cluster's throttler; `partitionFetchBytes`
    // bounds what a fetch brings of one partition.
    virtual std::unique_ptr<emitter::EnhancedConsumer> createConsumer(
        const ::orvanta::model::cluster::ClusterContext& cluster, std::optional<int> partitionFetchBytes)
        = 0;
};

} // namespace orvanta::pt::service
