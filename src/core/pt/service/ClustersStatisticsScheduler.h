#pragma once

#include "common/event/BusEvent.h"
#include "model/dto/Statistics.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>
#include <memory>

namespace orvanta::model::cluster {
class ClusterContext;
}

namespace orvanta::pt::service {

class StatisticsService;

// Refreshes the snapshots of all connected clusters and announces each new one
// with a StatsUpdatedEvent on the application event bus.
class ClustersStatisticsScheduler
{
public:
    // Posted after each cluster's refresh, on the thread that finished it.
    struct StatsUpdatedEvent : common::event::BusEvent
    {
        explicit StatsUpdatedEvent(model::Statistics stats)
            : statistics(std::move(stats))
        { }
        model::Statistics statistics;

        friend bool operator==(const StatsUpdatedEvent& a, const StatsUpdatedEvent& b)
        {
            return a.statistics == b.statistics;
        }
        QString toString() const;
    };

    // A consistent copy of every loaded cluster context (the state store's
    // list), taken on the thread that owns the list.
    using ClusterListSupplier = std::function<QList<std::shared_ptr<::orvanta::model::cluster::ClusterContext>>()>;

    ClustersStatisticsScheduler(StatisticsService& statisticsService, ClusterListSupplier clusters);

    // Refreshes every connected cluster at once; returns when all are done. A
    // cluster disconnected meanwhile gets no snapshot and no event.
    void updateStatistics();

private:
    StatisticsService& m_statisticsService;
    ClusterListSupplier m_clusters;
};

} // namespace orvanta::pt::service
