#pragma once

#include "pt/model/Statistics.h"

#include <QFuture>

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

private:
    QFuture<model::Statistics> getStatistics(const ::orvanta::model::cluster::ClusterContext& cluster);

    AdminClientService& m_adminClientService;
    const FeatureService& m_featureService;
    StatisticsCache& m_statisticsCache;
};

} // namespace orvanta::pt::service
