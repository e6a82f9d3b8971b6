#pragma once

#include "logic/kafka/FacadeTypes.h"

namespace orvanta::logic::kafka {

// The connection tests of the Kafka facade. Every call blocks; call it from a
// worker.
class ConnectionFacade
{
public:
    using ClusterContext = ::orvanta::model::cluster::ClusterContext;

    virtual ~ConnectionFacade() = default;

    virtual KafkaResult<bool> testConnection(const ClusterContext& cluster) = 0;
    virtual KafkaResult<bool> testSchemaRegistry(const ClusterContext& cluster) = 0;
};

} // namespace orvanta::logic::kafka
