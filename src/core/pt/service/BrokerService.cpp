#include "pt/service/BrokerService.h"

#include "kafka/rdkafka/Futures.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/PartitionDistributionStats.h"
#include "model/exception/NotFoundException.h"
#include "model/mapper/DescribeLogDirsMapper.h"
#include "pt/service/AdminClientService.h"
#include "pt/service/StatisticsCache.h"

namespace orvanta::pt::service {

using orvanta::kafka::rdkafka::Futures;
using ::orvanta::model::cluster::ClusterContext;
namespace kafka = model::kafka;

BrokerService::BrokerService(const StatisticsCache& statisticsCache, AdminClientService& adminClientService)
    : m_statisticsCache(statisticsCache)
    , m_adminClientService(adminClientService)
{ }

QFuture<QList<model::InternalBroker>> BrokerService::getBrokers(const ClusterContext& cluster) const
{
    const model::Statistics statistics = m_statisticsCache.get(cluster);
    const model::PartitionDistributionStats distribution
        = model::PartitionDistributionStats::create(statistics, MIN_PARTITIONS_FOR_SKEW);
    return Futures::flatMap(
        m_adminClientService.get(cluster), [distribution](const std::shared_ptr<ReactiveAdminClient>& client) {
            return Futures::map(
                client->describeCluster(), [distribution](const ReactiveAdminClient::ClusterDescription& d) {
                    QList<model::InternalBroker> brokers;
                    for (const kafka::Node& node : d.nodes)
                        brokers.append(model::InternalBroker(node, distribution));
                    return brokers;
                });
        });
}

QFuture<QList<model::InternalBrokerConfig>> BrokerService::getBrokersConfig(
    const ClusterContext& cluster, int brokerId) const
{
    const model::Statistics statistics = m_statisticsCache.get(cluster);
    bool known = false;
    for (const kafka::Node& node : statistics.getClusterDescription().nodes)
        known = known || node.id == brokerId;
    if (!known)
        return Futures::failed<QList<model::InternalBrokerConfig>>(
            exception::NotFoundException(QStringLiteral("Broker with id %1 not found").arg(brokerId)));
    return Futures::map(loadBrokersConfig(cluster, brokerId), [](const QList<kafka::ConfigEntry>& entries) {
        QList<model::InternalBrokerConfig> configs;
        for (const kafka::ConfigEntry& entry : entries)
            configs.append(model::InternalBrokerConfig::from(entry));
        return configs;
    });
}

QFuture<QList<kafka::ConfigEntry>> BrokerService::loadBrokersConfig(const ClusterContext& cluster, int brokerId) const
{
    return Futures::map(
        loadBrokersConfig(cluster, QList<int> { brokerId }), [](const QHash<int, QList<kafka::ConfigEntry>>& configs) {
            return configs.isEmpty() ? QList<kafka::ConfigEntry>() : configs.cbegin().value();
        });
}

QFuture<QHash<int, QList<kafka::ConfigEntry>>> BrokerService::loadBrokersConfig(
    const ClusterContext& cluster, const QList<int>& brokerIds) const
{
    return Futures::flatMap(
        m_adminClientService.get(cluster), [brokerIds](const std::shared_ptr<ReactiveAdminClient>& c) {
            // A failed read is an error here, not an empty configuration.
            return ReactiveAdminClient::loadBrokersConfig(c->adminClient(), brokerIds, true);
        });
}

QFuture<kafka::LogDirsDescription> BrokerService::getClusterLogDirs(
    const ClusterContext& cluster, const QList<int>& brokerIds) const
{
    const StatisticsCache& cache = m_statisticsCache;
    auto context = std::make_shared<ClusterContext>(cluster);
    return Futures::flatMap(m_adminClientService.get(cluster),
        [&cache, context, brokerIds](const std::shared_ptr<ReactiveAdminClient>& client) {
            const model::Statistics statistics = cache.get(*context);
            QList<int> kept;
            for (const kafka::Node& node : statistics.getClusterDescription().nodes) {
                if (brokerIds.contains(node.id) && !kept.contains(node.id))
                    kept.append(node.id);
            }
            if (kept.isEmpty())
                return Futures::ready(kafka::LogDirsDescription());
            return client->describeLogDirs(kept, true);
        });
}

QFuture<QList<model::BrokersLogdirsDTO>> BrokerService::getAllBrokersLogdirs(
    const ClusterContext& cluster, const QList<int>& brokerIds) const
{
    return Futures::map(getClusterLogDirs(cluster, brokerIds), [](const kafka::LogDirsDescription& answer) {
        return mapper::DescribeLogDirsMapper::toBrokerLogDirsList(answer);
    });
}

} // namespace orvanta::pt::service
