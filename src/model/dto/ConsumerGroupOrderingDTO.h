#pragma once

#include "model/support/EnumNames.h"

namespace orvanta::pt::model {

// The orderings of the consumer-group list.
ORVANTA_ENUM(ConsumerGroupOrderingDTO, NAME, MEMBERS, STATE, MESSAGES_BEHIND, TOPIC_NUM)

} // namespace orvanta::pt::model
