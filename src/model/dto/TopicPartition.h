#pragma once

#include "kafka/model/TopicPartition.h"

namespace orvanta::pt::model {

// The one topic-partition type of the model: the Kafka client's.
using TopicPartition = kafka::TopicPartition;

} // namespace orvanta::pt::model
