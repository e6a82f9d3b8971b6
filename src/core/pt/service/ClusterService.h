#pragma once

#include "model/dto/InternalClusterState.h"

#include <QtCore/QFuture>

namespace orvanta::model::cluster {
class ClusterContext;
}

namespace orvanta::pt::service {

class StatisticsCache;

// The state of one cluster, built from its cached snapshot.
class ClusterService
{
public:
    explicit ClusterService(const StatisticsCache& statisticsCache);

    // Fails at once ("Unknown cluster metrics requested") without a snapshot.
    QFuture<model::InternalClusterState> getClusterStats(
        const ::orvanta::model::cluster::ClusterContext& cluster) const;

private:
    const StatisticsCache& m_statisticsCache;
};

} // namespace orvanta::pt::service
