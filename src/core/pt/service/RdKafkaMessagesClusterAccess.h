#pragma once

#include "pt/service/MessagesClusterAccess.h"
#include "pt/util/ConsumerProperties.h"

namespace orvanta::pt::service {

// The cluster access of the message service straight on librdkafka: one
// short-lived client per call, all requests bounded by the API time-out.
class RdKafkaMessagesClusterAccess : public MessagesClusterAccess
{
public:
    using SecurityProperties = util::SecurityProperties;

    // Without a function of its own, the cluster's settings as SslPropertiesUtil writes them.
    explicit RdKafkaMessagesClusterAccess(SecurityProperties securityProperties = {});

    std::optional<QList<int>> describeTopic(
        const ::orvanta::model::cluster::ClusterContext& cluster, const QString& topic) override;
    std::optional<QMap<model::TopicPartition, std::int64_t>> listTopicOffsets(
        const ::orvanta::model::cluster::ClusterContext& cluster, const QString& topic, OffsetKind kind) override;
    void deleteRecords(const ::orvanta::model::cluster::ClusterContext& cluster,
        const QMap<model::TopicPartition, std::int64_t>& before) override;
    QMap<QString, QString> producerProperties(const ::orvanta::model::cluster::ClusterContext& cluster) override;
    // A consumer with util::consumerProperties and this access's security settings.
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
