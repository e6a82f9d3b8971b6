#pragma once

#include "logic/kafka/KafkaResult.h"
#include "model/cluster/ClusterContext.h"
#include "pt/model/InternalTopic.h"
#include "pt/model/PartitionsIncreaseDTO.h"
#include "pt/model/PartitionsIncreaseResponseDTO.h"
#include "pt/model/ReplicationFactorChangeDTO.h"
#include "pt/model/ReplicationFactorChangeResponseDTO.h"
#include "pt/model/TopicCreationDTO.h"
#include "pt/model/TopicUpdateDTO.h"
#include "pt/model/kafka/ConfigEntry.h"

#include <QtCore/QList>

namespace orvanta::logic::injector {
class CoreServices;
}

namespace orvanta::gui::cluster::topic::tasks {

// The topic operations of the Kafka facade that the topic browser calls, so
// that its views and commands can be run against a stand-in. Every call
// blocks; call it from a worker.
class TopicFacade
{
public:
    using ClusterContext = model::cluster::ClusterContext;
    template <typename T>
    using Result = logic::kafka::KafkaResult<T>;

    virtual ~TopicFacade() = default;

    virtual Result<QList<pt::model::InternalTopic>> getTopics(const ClusterContext& cluster, bool updateState) = 0;
    virtual Result<pt::model::InternalTopic> getTopic(const ClusterContext& cluster, const QString& name) = 0;
    virtual Result<QList<pt::model::kafka::ConfigEntry>> getTopicConfig(const ClusterContext& cluster,
        const QString& name) = 0;
    virtual Result<pt::model::InternalTopic> createTopic(const ClusterContext& cluster,
        const pt::model::TopicCreationDTO& request) = 0;
    virtual Result<pt::model::InternalTopic> updateTopic(const ClusterContext& cluster, const QString& name,
        const pt::model::TopicUpdateDTO& request) = 0;
    virtual Result<pt::model::PartitionsIncreaseResponseDTO> updateTopicChangePartitions(
        const ClusterContext& cluster, const QString& name, const pt::model::PartitionsIncreaseDTO& request) = 0;
    virtual Result<pt::model::ReplicationFactorChangeResponseDTO> updateTopicChangeReplicationFactor(
        const ClusterContext& cluster, const QString& name, const pt::model::ReplicationFactorChangeDTO& request) = 0;
    virtual Result<bool> clearTopic(const ClusterContext& cluster, const QString& name) = 0;
    virtual Result<bool> deleteTopic(const ClusterContext& cluster, const QString& name) = 0;
    virtual Result<pt::model::InternalTopic> recreateTopic(const ClusterContext& cluster, const QString& name) = 0;

    // The stand-in when one is set, else the facade of the services.
    static TopicFacade& of(const logic::injector::CoreServices& core);
    // Replaces the facade for every caller (nullptr: the real one again).
    static void setOverride(TopicFacade* facade);
};

} // namespace orvanta::gui::cluster::topic::tasks
