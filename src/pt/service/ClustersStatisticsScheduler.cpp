/*
 * Refreshes the statistics of the connected clusters and announces each success on the event bus.
 * All refreshes are started first and only then waited for, so they can overlap, while the calling
 * thread stays blocked until the last has ended.
 */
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
    QList<std::shared_ptr<::orvanta::model::cluster::ClusterContext>> connected;
    // With no supplier set the list is empty and the run does nothing.
    for (const auto& cluster : m_clusters ? m_clusters() : decltype(connected)()) {
        if (cluster && cluster->getSuccessfulConnect() && cluster->getSuccessfulConnect()->get())
            connected.append(cluster);
    }
    log()->debug("Gathering stats in background for {} connected clusters", connected.size());
    QList<QFuture<bool>> runs;
    for (const auto& cluster : connected) {
        const QString idName = cluster->getIdName();
        log()->info("Start getting metrics for kafkaCluster: {}", idName);
        // The name is copied into the continuation, which runs later, after the loop has moved on.
        runs.append(Futures::map(m_statisticsService.updateCache(*cluster), [idName](const model::Statistics& stats) {
            log()->debug("Metrics updated for cluster: {}", idName);
            common::event::VeEventBus::post(StatsUpdatedEvent { stats });
            return true;
        }));
    }
    for (const QFuture<bool>& run : runs) {
        // Each run has its own try block, so a cluster that fails is logged and the remaining ones
        // are still waited for.
        try {
            Futures::take(run);
        } catch (const std::exception& failure) {
            log()->error("Statistics refresh failed: {}", failure.what());
        }
    }
}

} // namespace orvanta::pt::service
