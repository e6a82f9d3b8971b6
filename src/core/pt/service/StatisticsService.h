#pragma once

#include "model/dto/Statistics.h"

#include <QtCore/QFuture>
#include <optional>

namespace orvanta::model::cluster {
class ClusterContext;
}

namespace orvanta::pt::service {

class AdminClientService;
class FeatureService;
class StatisticsCache;

// Gathers a cluster's statistics snapshot through its admin client and stores it.
class StatisticsService
{
public:
    StatisticsService(
        AdminClientService& adminClientService, const FeatureService& featureService, StatisticsCache& statisticsCache);

    // Never fails: a failed gathering delivers, and stores, an OFFLINE snapshot
    // with the error. That snapshot keeps the topics of the previous one, so one
    // failed refresh does not empty the topic lists.
    QFuture<model::Statistics> updateCache(const ::orvanta::model::cluster::ClusterContext& cluster);

    // How often the cluster's snapshot and admin client have been released.
    struct Releases
    {
        quint64 statistics = 0;
        quint64 clients = 0;
    };
    Releases releases(const ::orvanta::model::cluster::ClusterContext& cluster) const;
    // As updateCache, for a refresh of a connected cluster that began when
    // releases() was `seen`: once the cluster has been released since (a
    // disconnect), it makes no admin client, stores nothing and yields none.
    QFuture<std::optional<model::Statistics>> refreshCache(
        const ::orvanta::model::cluster::ClusterContext& cluster, Releases seen);

private:
    // Gets the admin client with getUnlessRemoved when `clientsSeen` is set.
    QFuture<model::Statistics> getStatistics(
        const ::orvanta::model::cluster::ClusterContext& cluster, std::optional<quint64> clientsSeen);
    // The snapshot to store: an offline one keeps the topics of the stored one.
    model::Statistics withKeptTopics(
        const ::orvanta::model::cluster::ClusterContext& cluster, const model::Statistics& statistics) const;

    AdminClientService& m_adminClientService;
    const FeatureService& m_featureService;
    StatisticsCache& m_statisticsCache;
};

} // namespace orvanta::pt::service
