#pragma once

#include <QList>

namespace orvanta::logic::kafka::protocol {

// A reassignment in progress as ListPartitionReassignments reports it.
struct PartitionReassignment
{
    QList<int> replicas;
    QList<int> addingReplicas;
    QList<int> removingReplicas;

    friend bool operator==(const PartitionReassignment &, const PartitionReassignment &) = default;
};

} // namespace orvanta::logic::kafka::protocol
