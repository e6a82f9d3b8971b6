#pragma once

#include "pt/model/kafka/AclOperation.h"
#include "pt/model/kafka/Node.h"
#include "pt/model/kafka/TopicPartition.h"

namespace orvanta::kafka::protocol {

// The protocol client speaks in the model's Kafka value types.
using pt::model::kafka::AclOperation;
using pt::model::kafka::Node;
using pt::model::kafka::TopicPartition;

} // namespace orvanta::kafka::protocol
