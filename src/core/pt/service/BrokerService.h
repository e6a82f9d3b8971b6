#pragma once

#include "kafka/model/ConfigEntry.h"
#include "kafka/model/LogDirInfo.h"
#include "model/dto/BrokersLogdirsDTO.h"
#include "model/dto/InternalBroker.h"
#include "model/dto/InternalBrokerConfig.h"

#include <QtCore/QFuture>
#include <QtCore/QHash>
#include <QtCore/QList>

namespace orvanta::model::cluster {
class ClusterContext;
}

namespace orvanta::pt::service {

class AdminClientService;
class StatisticsCache;

// The brokers of a connected cluster with their share of partitions, one
// broker's configuration, and the brokers' log directories.
class BrokerService
{
public:
    static constexpr int MIN_PARTITIONS_FOR_SKEW = 50;

    BrokerService(const StatisticsCache& statisticsCache, AdminClientService& adminClientService);

    // Nodes of a fresh description; counts and skews of the last snapshot.
    // Throws at call time when the cluster has no snapshot.
    QFuture<QList<model::InternalBroker>> getBrokers(const ::orvanta::model::cluster::ClusterContext& cluster) const;
    // NotFoundException "Broker with id %s not found" for a broker the snapshot
    // lacks. A cluster that refuses the read gives no entries; a read that
    // fails (time-out, lost connection) fails.
    QFuture<QList<model::InternalBrokerConfig>> getBrokersConfig(
        const ::orvanta::model::cluster::ClusterContext& cluster, int brokerId) const;
    QFuture<QList<model::BrokersLogdirsDTO>> getAllBrokersLogdirs(
        const ::orvanta::model::cluster::ClusterContext& cluster, const QList<int>& brokerIds) const;
    // Only the requested ids that are brokers of the snapshot are asked; a
    // refused request gives an empty answer, a failed one fails.
    QFuture<model::kafka::LogDirsDescription> getClusterLogDirs(
        const ::orvanta::model::cluster::ClusterContext& cluster, const QList<int>& brokerIds) const;
    QFuture<QList<model::kafka::ConfigEntry>> loadBrokersConfig(
        const ::orvanta::model::cluster::ClusterContext& cluster, int brokerId) const;
    QFuture<QHash<int, QList<model::kafka::ConfigEntry>>> loadBrokersConfig(
        const ::orvanta::model::cluster::ClusterContext& cluster, const QList<int>& brokerIds) const;

private:
    const StatisticsCache& m_statisticsCache;
    AdminClientService& m_adminClientService;
};

} // namespace orvanta::pt::service
