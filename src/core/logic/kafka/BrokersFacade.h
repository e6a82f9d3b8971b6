#pragma once

#include "logic/kafka/FacadeTypes.h"

namespace orvanta::logic::kafka {

// Brokers, their disk use and the cluster's state. Every call blocks; call it
// from a worker.
class BrokersFacade
{
public:
    using ClusterContext = ::orvanta::model::cluster::ClusterContext;

    virtual ~BrokersFacade() = default;

    virtual KafkaResult<QList<state::BrokerWithDiskUsage>> getBrokersWithDiskUsage(
        const ClusterContext& cluster, bool updateState)
        = 0;
    virtual KafkaResult<pt::model::InternalClusterState> getClusterStats(const ClusterContext& cluster) = 0;
    // FAILURE when the collection failed (the snapshot carries the error).
    virtual KafkaResult<pt::model::Statistics> getStatistics(const ClusterContext& cluster) = 0;
};

} // namespace orvanta::logic::kafka
