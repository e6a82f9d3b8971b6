#pragma once

#include "kafka/protocol/ApiVersionRange.h"
#include "kafka/protocol/ClusterMetadata.h"
#include "kafka/protocol/ConfigResource.h"
#include "kafka/protocol/KafkaTypes.h"
#include "kafka/protocol/ListOffsetsResult.h"
#include "kafka/protocol/LogDirDescription.h"
#include "kafka/protocol/PartitionReassignment.h"
#include "kafka/protocol/ProtocolConfig.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <memory>
#include <optional>

namespace orvanta::kafka::protocol {

// A small blocking Kafka client for the admin requests librdkafka lacks. Each
// call routes its request to the broker the protocol requires, opening and
// authenticating connections as needed (one per broker, kept until close).
// Calls are thread-safe; they block the calling thread, bounded by the
// configured timeouts, and fail with ProtocolException.
class KafkaProtocolClient
{
public:
    explicit KafkaProtocolClient(ProtocolConfig config);
    ~KafkaProtocolClient();

    KafkaProtocolClient(const KafkaProtocolClient&) = delete;
    KafkaProtocolClient& operator=(const KafkaProtocolClient&) = delete;

    const ProtocolConfig& config() const;

    // Aborts running calls (they fail with kind Cancelled within a fraction of a
    // second) and makes every later call fail the same way. Callable from any thread.
    void cancel();
    // Drops all connections; later calls connect again.
    void close();

    // Topics: none given = all topics; an empty list = no topics.
    ClusterMetadata metadata(const std::optional<QStringList>& topics = QStringList());

    // The versions the given broker supports (-1: any bootstrap broker).
    BrokerApiVersions apiVersions(int brokerId = -1);
    // The versions of every broker of the cluster.
    QList<BrokerApiVersions> apiVersionsOfAllBrokers();

    ClusterDescription describeCluster(bool includeAuthorizedOperations);

    // One request per broker; fails when any broker's request fails.
    QMap<int, QList<LogDirDescription>> describeLogDirs(const QList<int>& brokerIds);

    // Broker resources go to their broker, the others to any broker; fails on the
    // first resource the broker refused.
    void incrementalAlterConfigs(const QList<ConfigResourceAlteration>& alterations, bool validateOnly = false);

    // Broker resources go to their broker. Resources the broker answers with an
    // error come back with their error code set.
    QList<ConfigResourceDescription> describeConfigs(
        const QList<ConfigResource>& resources, bool includeSynonyms, bool includeDocumentation);

    // A present replica list moves the partition there; an absent one cancels the
    // reassignment in progress. Fails on the first partition refused.
    void alterPartitionReassignments(const QMap<TopicPartition, std::optional<QList<int>>>& reassignments);
    // No partitions given = every reassignment in progress.
    QMap<TopicPartition, PartitionReassignment> listPartitionReassignments(
        const std::optional<QList<TopicPartition>>& partitions = std::nullopt);

    // One request per partition leader with all of its partitions. Each partition's
    // answer carries its own error code (UNKNOWN_TOPIC_OR_PARTITION for a partition
    // the cluster does not have, LEADER_NOT_AVAILABLE for one without a leader).
    QMap<TopicPartition, ListOffsetsResult> listOffsets(
        const QMap<TopicPartition, qint64>& targets, IsolationLevel isolation = IsolationLevel::ReadUncommitted);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace orvanta::kafka::protocol
