#pragma once

#include "kafka/model/ConfigEntry.h"
#include "kafka/model/Node.h"
#include "kafka/model/TopicPartition.h"
#include "model/dto/InternalTopic.h"
#include "model/dto/PartitionsIncreaseDTO.h"
#include "model/dto/PartitionsIncreaseResponseDTO.h"
#include "model/dto/ReplicationFactorChangeDTO.h"
#include "model/dto/ReplicationFactorChangeResponseDTO.h"
#include "model/dto/TopicCreationDTO.h"
#include "model/dto/TopicUpdateDTO.h"

#include <QtCore/QFuture>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <memory>
#include <optional>

namespace orvanta::model::cluster {
class ClusterContext;
}

namespace orvanta::pt::service {

class AdminClientService;
class ReactiveAdminClient;
class StatisticsCache;

// Every topic operation of a cluster: the list from the cached snapshot, full
// loads, creation, deletion, re-creation, settings, partitions and the
// replication factor. Reaches the cluster only through its admin client;
// keeps no state besides its fixed settings.
class TopicsService
{
public:
    using ClusterContext = ::orvanta::model::cluster::ClusterContext;
    using InternalTopic = model::InternalTopic;
    using TopicPartition = model::kafka::TopicPartition;

    struct Settings
    {
        QString internalTopicPrefix = QStringLiteral("_");
        int recreateRetryCount = 15;
        int recreatePauseSeconds = 1;
        int visibilityRetryCount = 10;
        int visibilityPauseMillis = 500;
    };

    static constexpr int TOPICS_PER_DESCRIBE = 200;

    TopicsService(AdminClientService& adminClientService, StatisticsCache& statisticsCache);
    TopicsService(AdminClientService& adminClientService, StatisticsCache& statisticsCache, Settings settings);

    const Settings& settings() const { return m_settings; }

    // --- listing and loading ---

    // Topics of the cached snapshot that the cluster still lists; no offsets.
    QFuture<QList<InternalTopic>> getTopicsForPagination(const ClusterContext& cluster);
    // The names of every topic the cluster lists now, internal ones too,
    // sorted by character codes.
    QFuture<QStringList> listTopicNames(const ClusterContext& cluster);
    // Fully loaded topics in the order of the names; unknown names are left out.
    QFuture<QList<InternalTopic>> loadTopics(const ClusterContext& cluster, const QList<QString>& names);
    // Fails with TopicNotFoundException "Topic not found".
    QFuture<InternalTopic> loadTopic(const ClusterContext& cluster, const QString& name);
    // The topic's configuration entries with documentation.
    QFuture<QList<model::kafka::ConfigEntry>> getTopicConfigs(const ClusterContext& cluster, const QString& name);

    // --- creation, deletion, re-creation ---

    QFuture<InternalTopic> createTopic(const ClusterContext& cluster, const model::TopicCreationDTO& topic);
    QFuture<void> deleteTopic(const ClusterContext& cluster, const QString& name);
    // Deletes the topic and creates it again with the same partition count,
    // replication factor and its own settings (overrides only).
    QFuture<InternalTopic> recreateTopic(const ClusterContext& cluster, const QString& name);
    QFuture<InternalTopic> loadTopicAfterCreation(const ClusterContext& cluster, const QString& name);

    // --- settings, partitions, replication factor ---

    // Sets the given settings and returns the reset ones to the broker's
    // default; every other setting of the topic stays as it is.
    QFuture<InternalTopic> updateTopic(
        const ClusterContext& cluster, const QString& name, QFuture<model::TopicUpdateDTO> update);
    QFuture<model::PartitionsIncreaseResponseDTO> increaseTopicPartitions(
        const ClusterContext& cluster, const QString& name, const model::PartitionsIncreaseDTO& request);
    QFuture<model::ReplicationFactorChangeResponseDTO> changeReplicationFactor(
        const ClusterContext& cluster, const QString& name, const model::ReplicationFactorChangeDTO& request);

    // --- the pure steps (public for tests) ---

    // The topic's own settings: entries set on the topic itself.
    static QMap<QString, QString> topicOverrides(const InternalTopic& topic);
    static QMap<QString, QString> topicOverrides(const QList<model::kafka::ConfigEntry>& entries);
    // Partition -> replica broker ids, in replica-list order.
    static QMap<int, QList<int>> getCurrentAssignment(const InternalTopic& topic);
    // Every broker with 0, plus one per replica of the assignment on it
    // (replicas on brokers outside the list are counted too).
    static QMap<int, int> getBrokersMap(
        const QList<model::kafka::Node>& brokers, const QMap<int, QList<int>>& assignment);
    // The new replica list of every partition. Throws ValidationException.
    static QMap<TopicPartition, QList<int>> getPartitionsReassignments(
        const QList<model::kafka::Node>& brokers, const InternalTopic& topic, int requested);
    // The settings of a topic as a readable text (for a topic that is gone).
    static QString describeSettings(const QString& name, int partitions, std::optional<int> replicationFactor,
        const QMap<QString, QString>& configs);

    // A future finished after the pause; holds no thread while waiting.
    static QFuture<void> delay(int millis);

private:
    QFuture<std::shared_ptr<ReactiveAdminClient>> client(const ClusterContext& cluster);
    QFuture<InternalTopic> loadAfterCreation(const ClusterContext& cluster, const QString& name, int attempt);
    // Reloads the topic until it shows the requested partition count, within
    // the visibility retries; then answers the requested count, which the
    // broker accepted, even when its metadata still lags.
    QFuture<model::PartitionsIncreaseResponseDTO> awaitPartitionCount(
        const ClusterContext& cluster, const QString& name, int requested, int attempt);
    QFuture<void> createAgain(const ClusterContext& cluster, const QString& name, int partitions,
        std::optional<int> replicationFactor, const QMap<QString, QString>& configs, int retry);

    AdminClientService& m_adminClientService;
    StatisticsCache& m_statisticsCache;
    Settings m_settings;
};

} // namespace orvanta::pt::service
