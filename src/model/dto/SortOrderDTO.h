#pragma once

#include "model/support/EnumNames.h"

namespace orvanta::pt::model {

// Ascending or descending order.
ORVANTA_ENUM(SortOrderDTO, ASC, DESC)

} // namespace orvanta::pt::model
