#pragma once

#include "model/dto/TopicPartition.h"

namespace orvanta::pt::emitter {

using TopicPartition = orvanta::pt::model::TopicPartition;

} // namespace orvanta::pt::emitter
