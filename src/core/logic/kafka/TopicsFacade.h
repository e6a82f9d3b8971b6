#pragma once

#include "logic/kafka/FacadeTypes.h"

namespace orvanta::logic::kafka {

// The topic operations of the Kafka facade: what the topic browser calls.
// Every call blocks; call it from a worker.
class TopicsFacade
{
public:
    using ClusterContext = ::orvanta::model::cluster::ClusterContext;

    virtual ~TopicsFacade() = default;

    virtual KafkaResult<QList<pt::model::InternalTopic>> getTopics(const ClusterContext& cluster, bool updateState) = 0;
    virtual KafkaResult<pt::model::InternalTopic> getTopic(const ClusterContext& cluster, const QString& name) = 0;
    virtual KafkaResult<QList<pt::model::kafka::ConfigEntry>> getTopicConfig(
        const ClusterContext& cluster, const QString& name)
        = 0;
    virtual KafkaResult<pt::model::InternalTopic> createTopic(
        const ClusterContext& cluster, const pt::model::TopicCreationDTO& request)
        = 0;
    virtual KafkaResult<pt::model::InternalTopic> updateTopic(
        const ClusterContext& cluster, const QString& name, const pt::model::TopicUpdateDTO& request)
        = 0;
    virtual KafkaResult<pt::model::PartitionsIncreaseResponseDTO> updateTopicChangePartitions(
        const ClusterContext& cluster, const QString& name, const pt::model::PartitionsIncreaseDTO& request)
        = 0;
    virtual KafkaResult<pt::model::ReplicationFactorChangeResponseDTO> updateTopicChangeReplicationFactor(
        const ClusterContext& cluster, const QString& name, const pt::model::ReplicationFactorChangeDTO& request)
        = 0;
    virtual KafkaResult<bool> clearTopic(const ClusterContext& cluster, const QString& topic) = 0;
    // true when the topic is gone afterwards, false when Kafka still reports it.
    virtual KafkaResult<bool> deleteTopic(const ClusterContext& cluster, const QString& name) = 0;
    virtual KafkaResult<pt::model::InternalTopic> recreateTopic(const ClusterContext& cluster, const QString& name) = 0;
};

} // namespace orvanta::logic::kafka
