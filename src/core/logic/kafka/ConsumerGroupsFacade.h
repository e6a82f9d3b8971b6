/*
 * Declares the consumer group calls as pure virtual methods, so a panel can depend on this area
 * without the implementing service. Each call reports through a KafkaResult, so callers test the
 * result before they read its value. The two reads with an updateState flag can also pass what
 * they fetched to the shared state; getConsumersForTopic and the changing calls have no such flag.
 */
#pragma once

#include "logic/kafka/FacadeTypes.h"

namespace orvanta::logic::kafka {

// Consumer groups, their offsets and lag. Every call blocks; call it from a
// worker.
class ConsumerGroupsFacade
{
public:
    using ClusterContext = ::orvanta::model::cluster::ClusterContext;

    virtual ~ConsumerGroupsFacade() = default;

    virtual KafkaResult<QList<pt::model::InternalConsumerGroup>> getConsumers(
        const ClusterContext& cluster, bool updateState)
        = 0;
    virtual KafkaResult<pt::model::InternalConsumerGroup> getConsumer(
        const ClusterContext& cluster, const QString& groupId, bool updateState)
        = 0;
    virtual KafkaResult<QList<pt::model::InternalTopicConsumerGroup>> getConsumersForTopic(
        const ClusterContext& cluster, const QString& topic)
        = 0;
    virtual KafkaResult<bool> deleteConsumerGroup(const ClusterContext& cluster, const QString& groupId) = 0;
    // An empty partition list resets every partition of the topic.
    virtual KafkaResult<bool> resetToEarliest(
        const ClusterContext& cluster, const QString& groupId, const QString& topic, const QList<int>& partitions)
        = 0;
    virtual KafkaResult<bool> resetToLatest(
        const ClusterContext& cluster, const QString& groupId, const QString& topic, const QList<int>& partitions)
        = 0;
    virtual KafkaResult<bool> resetToTimestamp(const ClusterContext& cluster, const QString& groupId,
        const QString& topic, const QList<int>& partitions, qint64 timestamp)
        = 0;
    // Maps partition number to target offset, so {0: 42} names partition 0 alone; the empty-list
    // rule of the other resets does not apply.
    virtual KafkaResult<bool> resetToOffsets(
        const ClusterContext& cluster, const QString& groupId, const QString& topic, const QMap<int, qint64>& offsets)
        = 0;
};

} // namespace orvanta::logic::kafka
