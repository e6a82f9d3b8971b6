#pragma once

#include "model/support/EnumNames.h"

namespace orvanta::pt::model {

// A consumer group's state for display.
ORVANTA_ENUM(ConsumerGroupStateDTO, UNKNOWN, PREPARING_REBALANCE, COMPLETING_REBALANCE, STABLE, DEAD, EMPTY)

} // namespace orvanta::pt::model
