/*
 * Counts replicas, in-sync replicas and leaders per broker in one pass over a snapshot, then
 * derives averages and percentage skews. create() must fill the maps before it averages them; the
 * skew methods later look up one broker and share calculateAvgSkew().
 */
#include "model/dto/PartitionDistributionStats.h"

namespace orvanta::pt::model {

namespace {

// Divides by the brokers that have an entry, so idle brokers don't lower the average: counts 4 and
// 2 give 3 even if a third broker holds nothing.
double average(const QHash<kafka::Node, int>& counts)
{
    if (counts.isEmpty())
        return 0;
    double sum = 0;
    for (int count : counts)
        sum += count;
    return sum / static_cast<double>(counts.size());
}

// Uses constFind so that asking about an unknown broker adds no entry to the map.
std::optional<int> lookup(const QHash<kafka::Node, int>& counts, const kafka::Node& node)
{
    const auto it = counts.constFind(node);
    return it == counts.cend() ? std::nullopt : std::optional<int>(it.value());
}

} // namespace

PartitionDistributionStats PartitionDistributionStats::create(const Statistics& statistics, int minPartitionsForSkew)
{
    PartitionDistributionStats stats;
    qint64 partitions = 0;
    for (const kafka::TopicDescription& topic : statistics.getTopicDescriptions()) {
        for (const kafka::TopicPartitionInfo& partition : topic.partitions) {
            ++partitions;
            for (const kafka::Node& node : partition.replicas)
                stats.m_partitionsCount[node] += 1;
            for (const kafka::Node& node : partition.isr)
                stats.m_inSyncPartitions[node] += 1;
            if (partition.leader)
                stats.m_partitionLeaders[*partition.leader] += 1;
        }
    }
    stats.m_avgPartitionsPerBroker = average(stats.m_partitionsCount);
    stats.m_avgLeadersCntPerBroker = average(stats.m_partitionLeaders);
    // Each partition counts once here, whatever its number of replicas and even without a leader.
    stats.m_skewCanBeCalculated = partitions >= minPartitionsForSkew;
    return stats;
}

std::optional<orvanta::model::support::Decimal> PartitionDistributionStats::leadersSkew(const kafka::Node& node) const
{
    return calculateAvgSkew(lookup(m_partitionLeaders, node), m_avgLeadersCntPerBroker);
}

std::optional<orvanta::model::support::Decimal> PartitionDistributionStats::partitionsSkew(
    const kafka::Node& node) const
{
    return calculateAvgSkew(lookup(m_partitionsCount, node), m_avgPartitionsPerBroker);
}

std::optional<orvanta::model::support::Decimal> PartitionDistributionStats::calculateAvgSkew(
    std::optional<int> count, double avg) const
{
    if (avg == 0 || !m_skewCanBeCalculated)
        return std::nullopt;
    // With an average of 3, a count of 4 gives 33.3 and a broker without an entry gives -100.0.
    // The zero check above keeps this division defined.
    const double skew = (static_cast<double>(count.value_or(0)) - avg) / avg * 100.0;
    return orvanta::model::support::Decimal::fromDoubleHalfUp(skew, 1);
}

} // namespace orvanta::pt::model
