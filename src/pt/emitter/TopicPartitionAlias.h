#pragma once

#include "pt/model/TopicPartition.h"

namespace orvanta::pt::emitter {

using TopicPartition = orvanta::pt::model::TopicPartition;

} // namespace orvanta::pt::emitter
