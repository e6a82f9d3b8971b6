/*
 * Defines a value type that pairs a broker's id and address with optional partition counts and
 * skews. Identity fields are plain values, while the figures taken from the distribution are
 * optional, so "no figure" stays distinct from a count of 0. One field list drives the whole type,
 * and the constructor takes a single node plus the distribution that covers it.
 */
#pragma once

#include "kafka/model/Node.h"
#include "model/dto/PartitionDistributionStats.h"
#include "model/support/Decimal.h"
#include "model/support/ModelShapes.h"

#include <QtCore/QString>
#include <cstdint>
#include <optional>

namespace orvanta::pt::model {

// One row of the brokers table. A count is absent when the broker has no
// entry in the distribution.
class InternalBroker
{
#define INTERNAL_BROKER_FIELDS(F)                                                                                      \
    F(id, Id, std::int32_t)                                                                                            \
    F(host, Host, QString)                                                                                             \
    F(port, Port, std::int32_t)                                                                                        \
    F(partitionsLeader, PartitionsLeader, std::optional<std::int32_t>)                                                 \
    F(partitions, Partitions, std::optional<std::int32_t>)                                                             \
    F(inSyncPartitions, InSyncPartitions, std::optional<std::int32_t>)                                                 \
    F(leadersSkew, LeadersSkew, std::optional<orvanta::model::support::Decimal>)                                       \
    F(partitionsSkew, PartitionsSkew, std::optional<orvanta::model::support::Decimal>)
    // The list is handed over by name, so it must still be defined here; it can be dropped
    // straight afterwards, which keeps the helper name out of files that include this header.
    ORVANTA_VALUE(InternalBroker, "InternalBroker", INTERNAL_BROKER_FIELDS)
#undef INTERNAL_BROKER_FIELDS

public:
    InternalBroker(const kafka::Node& node, const PartitionDistributionStats& distribution);
};

} // namespace orvanta::pt::model
