#pragma once

#include "kafka/model/Node.h"
#include "model/dto/Statistics.h"
#include "model/support/Decimal.h"

#include <QtCore/QHash>
#include <optional>

namespace orvanta::pt::model {

// Per-broker partition, leader and in-sync counts of a snapshot with their
// averages and skews. A broker without partitions has no entry.
class PartitionDistributionStats
{
public:
    // Counts over every partition of every topic of the snapshot; skews only
    // when the cluster has at least minPartitionsForSkew partitions.
    static PartitionDistributionStats create(const Statistics& statistics, int minPartitionsForSkew);

    const QHash<kafka::Node, int>& getPartitionLeaders() const { return m_partitionLeaders; }
    const QHash<kafka::Node, int>& getPartitionsCount() const { return m_partitionsCount; }
    const QHash<kafka::Node, int>& getInSyncPartitions() const { return m_inSyncPartitions; }
    double getAvgLeadersCntPerBroker() const { return m_avgLeadersCntPerBroker; }
    double getAvgPartitionsPerBroker() const { return m_avgPartitionsPerBroker; }
    bool isSkewCanBeCalculated() const { return m_skewCanBeCalculated; }

    // (count - average) / average x 100, one decimal, ties away from zero; a
    // broker without an entry counts 0. Absent below the partition threshold
    // or when the average is 0.
    std::optional<orvanta::model::support::Decimal> leadersSkew(const kafka::Node& node) const;
    std::optional<orvanta::model::support::Decimal> partitionsSkew(const kafka::Node& node) const;

private:
    std::optional<orvanta::model::support::Decimal> calculateAvgSkew(std::optional<int> count, double avg) const;

    QHash<kafka::Node, int> m_partitionLeaders;
    QHash<kafka::Node, int> m_partitionsCount;
    QHash<kafka::Node, int> m_inSyncPartitions;
    double m_avgLeadersCntPerBroker = 0;
    double m_avgPartitionsPerBroker = 0;
    bool m_skewCanBeCalculated = false;
};

} // namespace orvanta::pt::model
