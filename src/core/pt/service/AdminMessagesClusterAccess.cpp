#include "pt/service/AdminMessagesClusterAccess.h"

#include "model/cluster/ClusterContext.h"
#include "pt/service/AdminClientService.h"

namespace orvanta::pt::service {

AdminMessagesClusterAccess::AdminMessagesClusterAccess(
    AdminClientService& adminClientService, SecurityProperties securityProperties)
    : RdKafkaMessagesClusterAccess(std::move(securityProperties))
    , m_adminClientService(adminClientService)
{ }

std::optional<QList<int>> AdminMessagesClusterAccess::describeTopic(
    const ::orvanta::model::cluster::ClusterContext& cluster, const QString& topic)
{
    const std::shared_ptr<ReactiveAdminClient> admin = m_adminClientService.get(cluster).result();
    const auto description = admin->describeTopic(topic).result();
    if (!description)
        return std::nullopt;
    QList<int> partitions;
    for (const auto& partition : description->partitions)
        partitions.append(partition.partition);
    return partitions;
}

std::optional<QMap<model::TopicPartition, std::int64_t>> AdminMessagesClusterAccess::listTopicOffsets(
    const ::orvanta::model::cluster::ClusterContext& cluster, const QString& topic, OffsetKind kind)
{
    const std::shared_ptr<ReactiveAdminClient> admin = m_adminClientService.get(cluster).result();
    const auto position = kind == OffsetKind::Earliest ? ReactiveAdminClient::OffsetSpec::earliest()
                                                       : ReactiveAdminClient::OffsetSpec::latest();
    const auto offsets = admin->listTopicOffsets(topic, position, true).result();
    if (!offsets)
        return std::nullopt;
    QMap<model::TopicPartition, std::int64_t> result;
    for (auto it = offsets->cbegin(); it != offsets->cend(); ++it)
        result.insert(it.key(), it.value());
    return result;
}

void AdminMessagesClusterAccess::deleteRecords(
    const ::orvanta::model::cluster::ClusterContext& cluster, const QMap<model::TopicPartition, std::int64_t>& before)
{
    if (before.isEmpty())
        return;
    const std::shared_ptr<ReactiveAdminClient> admin = m_adminClientService.get(cluster).result();
    QMap<model::TopicPartition, qint64> offsets;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        offsets.insert(it.key(), it.value());
    admin->deleteRecords(offsets).waitForFinished();
}

} // namespace orvanta::pt::service
