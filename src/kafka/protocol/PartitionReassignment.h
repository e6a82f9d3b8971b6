#pragma once

#include <QtCore/QList>

namespace orvanta::kafka::protocol {

// A reassignment in progress as ListPartitionReassignments reports it.
struct PartitionReassignment
{
    QList<int> replicas;
    QList<int> addingReplicas;
    QList<int> removingReplicas;

    friend bool operator==(const PartitionReassignment&, const PartitionReassignment&) = default;
};

} // namespace orvanta::kafka::protocol
