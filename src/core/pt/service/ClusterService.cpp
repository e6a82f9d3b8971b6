#include "pt/service/ClusterService.h"

#include "kafka/rdkafka/Futures.h"
#include "model/cluster/ClusterContext.h"
#include "pt/service/StatisticsCache.h"

namespace orvanta::pt::service {

ClusterService::ClusterService(const StatisticsCache& statisticsCache)
    : m_statisticsCache(statisticsCache)
{ }

QFuture<model::InternalClusterState> ClusterService::getClusterStats(
    const ::orvanta::model::cluster::ClusterContext& cluster) const
{
    const model::Statistics statistics = m_statisticsCache.get(cluster);
    return orvanta::kafka::rdkafka::Futures::ready(model::InternalClusterState(cluster, statistics));
}

} // namespace orvanta::pt::service
