#include "pt/service/ClustersStatisticsScheduler.h"

#include "common/event/VeEventBus.h"
#include "common/logging/Logger.h"
#include "kafka/rdkafka/Futures.h"
#include "model/cluster/ClusterContext.h"
#include "pt/service/StatisticsService.h"

namespace orvanta::pt::service {

using orvanta::kafka::rdkafka::Futures;

QString ClustersStatisticsScheduler::StatsUpdatedEvent::toString() const
{
    return QStringLiteral("StatsUpdatedEvent[statistics=") + statistics.toString() + QLatin1Char(']');
}

ClustersStatisticsScheduler::ClustersStatisticsScheduler(
    StatisticsService& statisticsService, ClusterListSupplier clusters)
    : m_statisticsService(statisticsService)
    , m_clusters(std::move(clusters))
{ }

void ClustersStatisticsScheduler::updateStatistics()
{
    using Clusters = QList<std::shared_ptr<::orvanta::model::cluster::ClusterContext>>;
    QList<std::pair<std::shared_ptr<::orvanta::model::cluster::ClusterContext>, StatisticsService::Releases>> connected;
    for (const auto& cluster : m_clusters ? m_clusters() : Clusters()) {
        if (!cluster || !cluster->getSuccessfulConnect())
            continue;
        // Taken before the flag is read: a disconnect after that ends the refresh.
        const StatisticsService::Releases seen = m_statisticsService.releases(*cluster);
        if (cluster->getSuccessfulConnect()->get())
            connected.append({ cluster, seen });
    }
    log()->debug("Gathering stats in background for {} connected clusters", connected.size());
    QList<QFuture<bool>> runs;
    for (const auto& [cluster, seen] : connected) {
        const QString idName = cluster->getIdName();
        log()->info("Start getting metrics for kafkaCluster: {}", idName);
        runs.append(Futures::map(
            m_statisticsService.refreshCache(*cluster, seen), [idName](const std::optional<model::Statistics>& stats) {
                // None: the cluster was disconnected meanwhile.
                if (!stats)
                    return false;
                log()->debug("Metrics updated for cluster: {}", idName);
                common::event::VeEventBus::post(StatsUpdatedEvent { *stats });
                return true;
            }));
    }
    for (const QFuture<bool>& run : runs) {
        try {
            Futures::take(run);
        } catch (const std::exception& failure) {
            log()->error("Statistics refresh failed: {}", failure.what());
        }
    }
}

} // namespace orvanta::pt::service
