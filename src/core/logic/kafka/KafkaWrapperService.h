/*
 * Implements six facade interfaces in one class, so a view can hold just the interface it needs
 * while the calls share one set of services and one poster. Each public operation takes the
 * cluster as an argument, and the object's own fields hold no current cluster. Data travel back by
 * two paths: in the returned KafkaResult, and, for reads with updateState, through a job that
 * writes to the state store. That job is only queued when the call returns, so the returned value
 * can be newer than the store. Calling from the GUI thread would block it for the whole request
 * and hold back the queued jobs as well.
 */
#pragma once

#include "kafka/model/ConfigEntry.h"
#include "logic/kafka/BrokersFacade.h"
#include "logic/kafka/ConnectionFacade.h"
#include "logic/kafka/ConsumerGroupsFacade.h"
#include "logic/kafka/KafkaResult.h"
#include "logic/kafka/MessagesFacade.h"
#include "logic/kafka/RegistryFacade.h"
#include "logic/kafka/SeekOptions.h"
#include "logic/kafka/TopicsFacade.h"
#include "logic/kafka/util/MessagesResult.h"
#include "logic/state/BrokerWithDiskUsage.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/CreateTopicMessageDTO.h"
#include "model/dto/InternalClusterState.h"
#include "model/dto/InternalConsumerGroup.h"
#include "model/dto/InternalTopic.h"
#include "model/dto/InternalTopicConsumerGroup.h"
#include "model/dto/PartitionsIncreaseDTO.h"
#include "model/dto/PartitionsIncreaseResponseDTO.h"
#include "model/dto/ReplicationFactorChangeDTO.h"
#include "model/dto/ReplicationFactorChangeResponseDTO.h"
#include "model/dto/SerdeDescriptionDTO.h"
#include "model/dto/Statistics.h"
#include "model/dto/TopicCreationDTO.h"
#include "model/dto/TopicUpdateDTO.h"
#include "model/sr/Compatibility.h"
#include "model/sr/CompatibilityCheckResponse.h"
#include "model/sr/NewSubject.h"
#include "pt/service/RecordMetadata.h"
#include "pt/service/SchemaRegistryService.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <functional>
#include <memory>
#include <optional>

namespace orvanta::pt::service {
// Declarations are enough here because the class holds plain pointers to these services; code that
// calls through the pointers needs the full headers.
class BrokerService;
class ClusterService;
class ConsumerGroupService;
class DeserializationService;
class MessagesService;
class OffsetsResetService;
class TopicsService;
class StatisticsService;
} // namespace orvanta::pt::service
namespace orvanta::pt::sr::api {
// Stays an incomplete type in this header, which std::shared_ptr permits in the factory's
// signature.
class KafkaSrClientApi;
}
namespace orvanta::logic::state {
class OrvantaStateManager;
}

namespace orvanta::logic::kafka {

// The blocking facade through which the views reach Kafka and the Schema
// Registry. Each call runs on a worker thread, waits for its service and
// returns a KafkaResult; no exception leaves a call (the two connection tests
// aside). After a successful read with updateState the data are posted to the
// state store on the GUI thread before the call returns.
class KafkaWrapperService : public TopicsFacade,
                            public MessagesFacade,
                            public ConsumerGroupsFacade,
                            public BrokersFacade,
                            public RegistryFacade,
                            public ConnectionFacade
{
public:
    using ClusterContext = ::orvanta::model::cluster::ClusterContext;
    using Schema = RegistryFacade::Schema;
    using RegistryClientFactory
        = std::function<std::shared_ptr<pt::sr::api::KafkaSrClientApi>(const ClusterContext& cluster)>;
    // Runs a job on the GUI thread later (UiThread::post unless replaced).
    using Poster = std::function<void(std::function<void()>)>;

    // The service pointers are borrowed: copying the struct copies addresses, and destroying the
    // wrapper deletes none of the services. Their owner must keep them alive until the last call
    // and the last posted job have finished. A pointer left unset stays null, so a caller filling
    // the struct must set those that the calls it makes depend on.
    struct Services
    {
        pt::service::ClusterService* clusterService = nullptr;
        pt::service::BrokerService* brokerService = nullptr;
        pt::service::MessagesService* messagesService = nullptr;
        const pt::service::SchemaRegistryService* schemaRegistryService = nullptr;
        pt::service::StatisticsService* statisticsService = nullptr;
        pt::service::TopicsService* topicsService = nullptr;
        pt::service::ConsumerGroupService* consumerGroupService = nullptr;
        pt::service::OffsetsResetService* offsetsResetService = nullptr;
        // The serde lists of the Messages tab and the produce dialog.
        const pt::service::DeserializationService* deserializationService = nullptr;
        state::OrvantaStateManager* stateManager = nullptr;
        // Builds a new registry client from a cluster definition under test.
        RegistryClientFactory registryClientFactory;
    };

    // Both arguments are taken by value, so later changes to the caller's Services struct have no
    // effect here. A poster such as one that simply calls job() would run store updates inline on
    // the calling thread, before the facade call returns.
    explicit KafkaWrapperService(Services services, Poster poster = {});

    // Messages.
    KafkaResult<util::MessagesResult> getMessages(const SeekOptions& options, const ClusterContext& cluster,
        const pt::model::InternalTopic& topic, bool updateState, std::stop_token stop = {}) override;
    // An absent partition is different from partition 0, and an absent key or value is different
    // from an empty string. The difference matters in Kafka: on a compacted topic a null value is
    // a tombstone that deletes the key, whereas an empty value is ordinary data.
    KafkaResult<pt::service::RecordMetadata> sendMessage(const ClusterContext& cluster, const QString& topic,
        std::optional<int> partition, const pt::model::CreateTopicMessageDTO::HeaderList& headers,
        const std::optional<QString>& key, const std::optional<QString>& value, const QString& keySerde,
        const QString& valueSerde) override;
    KafkaResult<QList<pt::model::SerdeDescriptionDTO>> getDeserializers(
        const ClusterContext& cluster, const QString& topic, pt::serdes::api::Serde::Target target) override;
    KafkaResult<QList<pt::model::SerdeDescriptionDTO>> getSerializers(
        const ClusterContext& cluster, const QString& topic, pt::serdes::api::Serde::Target target) override;
    KafkaResult<bool> clearTopic(const ClusterContext& cluster, const QString& topic) override;

    // Topics.
    KafkaResult<QList<pt::model::InternalTopic>> getTopics(const ClusterContext& cluster, bool updateState) override;
    KafkaResult<pt::model::InternalTopic> getTopic(const ClusterContext& cluster, const QString& name) override;
    KafkaResult<QList<pt::model::kafka::ConfigEntry>> getTopicConfig(
        const ClusterContext& cluster, const QString& name) override;
    KafkaResult<pt::model::InternalTopic> createTopic(
        const ClusterContext& cluster, const pt::model::TopicCreationDTO& request) override;
    KafkaResult<pt::model::InternalTopic> updateTopic(
        const ClusterContext& cluster, const QString& name, const pt::model::TopicUpdateDTO& request) override;
    // Kafka can raise a partition count but not lower it, so 3 to 6 is possible and 6 to 3 is not.
    // Raising it also moves keys under hash partitioning: a key hashing to 10 goes to partition 1
    // of 3 (10 % 3), but to partition 4 of 6 (10 % 6).
    KafkaResult<pt::model::PartitionsIncreaseResponseDTO> updateTopicChangePartitions(
        const ClusterContext& cluster, const QString& name, const pt::model::PartitionsIncreaseDTO& request) override;
    // Kafka places each replica of a partition on a different broker, so a cluster of 3 brokers
    // can carry a factor of 3 at most.
    KafkaResult<pt::model::ReplicationFactorChangeResponseDTO> updateTopicChangeReplicationFactor(
        const ClusterContext& cluster, const QString& name,
        const pt::model::ReplicationFactorChangeDTO& request) override;
    // true when the topic is gone afterwards, false when Kafka still reports it.
    KafkaResult<bool> deleteTopic(const ClusterContext& cluster, const QString& name) override;
    // Only the name is passed, so the caller has no say in the partition count or settings of the
    // new topic.
    KafkaResult<pt::model::InternalTopic> recreateTopic(const ClusterContext& cluster, const QString& name) override;

    // Consumer groups and offsets.
    KafkaResult<QList<pt::model::InternalConsumerGroup>> getConsumers(
        const ClusterContext& cluster, bool updateState) override;
    KafkaResult<pt::model::InternalConsumerGroup> getConsumer(
        const ClusterContext& cluster, const QString& groupId, bool updateState) override;
    KafkaResult<QList<pt::model::InternalTopicConsumerGroup>> getConsumersForTopic(
        const ClusterContext& cluster, const QString& topic) override;
    // Kafka refuses to delete a group that still has active members, so its consumers must stop
    // first.
    KafkaResult<bool> deleteConsumerGroup(const ClusterContext& cluster, const QString& groupId) override;
    // An empty partition list resets every partition of the topic.
    KafkaResult<bool> resetToEarliest(const ClusterContext& cluster, const QString& groupId, const QString& topic,
        const QList<int>& partitions) override;
    // Latest means the end of the log, the offset the next record will get: if the last record has
    // offset 41, the group is set to 42 and skips everything already written.
    KafkaResult<bool> resetToLatest(const ClusterContext& cluster, const QString& groupId, const QString& topic,
        const QList<int>& partitions) override;
    // The timestamp is 64 bits wide because Kafka counts in milliseconds since the epoch; a 32-bit
    // int would overflow after about 25 days.
    KafkaResult<bool> resetToTimestamp(const ClusterContext& cluster, const QString& groupId, const QString& topic,
        const QList<int>& partitions, qint64 timestamp) override;
    // Each partition carries its own target, so {0: 5, 2: 17} names partitions 0 and 2 and says
    // nothing about partition 1. Being a map, it holds one offset per partition, and a second
    // insert for the same partition replaces the first.
    KafkaResult<bool> resetToOffsets(const ClusterContext& cluster, const QString& groupId, const QString& topic,
        const QMap<int, qint64>& offsets) override;

    // Brokers, cluster and connection tests.
    KafkaResult<QList<state::BrokerWithDiskUsage>> getBrokersWithDiskUsage(
        const ClusterContext& cluster, bool updateState) override;
    KafkaResult<pt::model::InternalClusterState> getClusterStats(const ClusterContext& cluster) override;
    // FAILURE when the collection failed (the snapshot carries the error).
    KafkaResult<pt::model::Statistics> getStatistics(const ClusterContext& cluster) override;
    // Callers need a try block here and around testSchemaRegistry as well as a check of the
    // result.
    KafkaResult<bool> testConnection(const ClusterContext& cluster) override;
    KafkaResult<bool> testSchemaRegistry(const ClusterContext& cluster) override;

    // Schema Registry.
    KafkaResult<QList<Schema>> getLatestSchemas(
        const ClusterContext& cluster, bool updateState, const SchemasRead& read = {}) override;
    KafkaResult<QList<Schema>> getAllSchemaVersionsBySubject(
        const ClusterContext& cluster, const QString& subject, bool updateState) override;
    // There are three outcomes to tell apart: a failed result, a success without a list, and a
    // success with a list. Check the result first, then the optional, before reading any schema.
    KafkaResult<std::optional<QList<Schema>>> readSubject(
        const ClusterContext& cluster, const QString& subject) override;
    KafkaResult<Schema> createUpdateSchema(const ClusterContext& cluster, const QString& subject,
        const pt::sr::model::NewSubject& request, bool updateState) override;
    // A successful result means only that the check was carried out; the verdict is inside the
    // response.
    KafkaResult<pt::sr::model::CompatibilityCheckResponse> checkCompatibility(
        const ClusterContext& cluster, const QString& subject, const pt::sr::model::NewSubject& request) override;
    // In the Schema Registry a non-permanent delete hides the versions but keeps them stored, and
    // a permanent one removes them. The registry accepts a permanent delete only after the
    // non-permanent one.
    KafkaResult<bool> deleteEntireSchema(
        const ClusterContext& cluster, const QString& subject, bool permanent, bool updateState) override;
    // Deletes the latest version the state store shows for the subject.
    KafkaResult<bool> deleteLatestSchema(
        const ClusterContext& cluster, const QString& subject, bool permanent, bool updateState) override;
    KafkaResult<bool> deleteVersionSchema(const ClusterContext& cluster, const QString& subject, const QString& version,
        bool permanent, bool updateState) override;
    KafkaResult<std::optional<pt::sr::model::Compatibility>> getSchemaRegDefaultCompatLevel(
        const ClusterContext& cluster) override;
    KafkaResult<bool> setSchemaRegDefaultCompatLevel(
        const ClusterContext& cluster, pt::sr::model::Compatibility level) override;
    // A level set on a subject takes precedence over the registry default for that subject, so
    // later changes to the default do not affect it.
    KafkaResult<bool> setSchemaCompatLevel(const ClusterContext& cluster, const QString& subject,
        pt::sr::model::Compatibility level, bool updateState) override;

private:
    // The job may run after the calling method has returned, so it must own what it uses;
    // capturing the cluster or subject parameters by reference would leave them dangling.
    void post(std::function<void()> job) const;
    // Returns a copy, so the caller's schema does not change when a later job updates the store.
    // The optional can be empty and must be tested before use.
    std::optional<Schema> latestSchemaInStore(const ClusterContext& cluster, const QString& subject) const;

    Services m_services;
    Poster m_poster;
};

} // namespace orvanta::logic::kafka
