#pragma once

#include "kafka/model/AclOperation.h"
#include "kafka/model/ClusterDescription.h"
#include "kafka/model/Node.h"
#include "kafka/model/TopicPartition.h"

namespace orvanta::kafka::protocol {

// The protocol client speaks in the model's Kafka value types.
using pt::model::kafka::AclOperation;
using pt::model::kafka::aclOperationsFromBits;
using pt::model::kafka::ClusterDescription;
using pt::model::kafka::Node;
using pt::model::kafka::TopicPartition;

} // namespace orvanta::kafka::protocol
