#pragma once

#include "pt/service/MessagesClusterAccess.h"

#include <functional>

namespace orvanta::model::cluster {
class ClusterProperties;
}

namespace orvanta::pt::service {

// The cluster access of the message service straight on librdkafka: one
// short-lived client per call, all requests bounded by the API time-out.
class RdKafkaMessagesClusterAccess : public MessagesClusterAccess
{
public:
    // Adds a cluster's security settings to a set of Java client properties.
    using SecurityProperties
        = std::function<void(const ::orvanta::model::cluster::ClusterProperties&, QMap<QString, QString>&)>;

    // Without a function of its own, the cluster's settings as SslPropertiesUtil writes them.
    explicit RdKafkaMessagesClusterAccess(SecurityProperties securityProperties = {});

    std::optional<QList<int>> describeTopic(
        const ::orvanta::model::cluster::ClusterContext& cluster, const QString& topic) override;
    std::optional<QMap<model::TopicPartition, std::int64_t>> listTopicOffsets(
        const ::orvanta::model::cluster::ClusterContext& cluster, const QString& topic, OffsetKind kind) override;
    void deleteRecords(const ::orvanta::model::cluster::ClusterContext& cluster,
        const QMap<model::TopicPartition, std::int64_t>& before) override;
    QMap<QString, QString> producerProperties(const ::orvanta::model::cluster::ClusterContext& cluster) override;
    // The properties of the message-reading consumer: security settings,
    // "client.id" "orvanta-ui-consumer-" and the time in ms, the bootstrap
    // servers, "auto.offset.reset" "earliest", no auto commit, no topic creation.
    std::unique_ptr<emitter::EnhancedConsumer> createConsumer(
        const ::orvanta::model::cluster::ClusterContext& cluster, std::optional<int> partitionFetchBytes) override;
    QMap<QString, QString> consumerProperties(const ::orvanta::model::cluster::ClusterContext& cluster) const;

private:
    struct TopicLayout
    {
        QList<int> partitions;
        QList<int> leaderless;
    };
    std::optional<TopicLayout> layout(const ::orvanta::model::cluster::ClusterContext& cluster, const QString& topic);

    SecurityProperties m_securityProperties;
};

} // namespace orvanta::pt::service
