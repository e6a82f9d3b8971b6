#pragma once

#include "pt/service/RdKafkaMessagesClusterAccess.h"

namespace orvanta::pt::service {

class AdminClientService;

// The message service's cluster side over the cached admin client of each
// cluster: topic check, offsets and record deletion go through it; producer
// settings and message consumers are those of RdKafkaMessagesClusterAccess.
class AdminMessagesClusterAccess : public RdKafkaMessagesClusterAccess
{
public:
    explicit AdminMessagesClusterAccess(
        AdminClientService& adminClientService, SecurityProperties securityProperties = {});

    std::optional<QList<int>> describeTopic(
        const ::orvanta::model::cluster::ClusterContext& cluster, const QString& topic) override;
    std::optional<QMap<model::TopicPartition, std::int64_t>> listTopicOffsets(
        const ::orvanta::model::cluster::ClusterContext& cluster, const QString& topic, OffsetKind kind) override;
    void deleteRecords(const ::orvanta::model::cluster::ClusterContext& cluster,
        const QMap<model::TopicPartition, std::int64_t>& before) override;

private:
    AdminClientService& m_adminClientService;
};

} // namespace orvanta::pt::service
