/*
 * Combines a Kafka node with its share of the partition distribution into one broker record,
 * computed once at construction.
 */
#include "model/dto/InternalBroker.h"

namespace orvanta::pt::model {

namespace {

// Returns an empty optional for a node missing from the map, where QHash::value would give 0 and
// hide the difference from a real count of zero.
std::optional<std::int32_t> countOf(const QHash<kafka::Node, int>& counts, const kafka::Node& node)
{
    const auto it = counts.constFind(node);
    return it == counts.cend() ? std::nullopt : std::optional<std::int32_t>(it.value());
}

} // namespace

InternalBroker::InternalBroker(const kafka::Node& node, const PartitionDistributionStats& distribution)
    : m_id(node.id)
    , m_host(node.host)
    , m_port(node.port)
    , m_partitionsLeader(countOf(distribution.getPartitionLeaders(), node))
    , m_partitions(countOf(distribution.getPartitionsCount(), node))
    , m_inSyncPartitions(countOf(distribution.getInSyncPartitions(), node))
    , m_leadersSkew(distribution.leadersSkew(node))
    , m_partitionsSkew(distribution.partitionsSkew(node))
{ }

} // namespace orvanta::pt::model
