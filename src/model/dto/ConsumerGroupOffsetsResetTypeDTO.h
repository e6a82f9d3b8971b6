#pragma once

#include "model/support/EnumNames.h"

namespace orvanta::pt::model {

// How an offset reset picks the new offsets.
ORVANTA_ENUM(ConsumerGroupOffsetsResetTypeDTO, EARLIEST, LATEST, TIMESTAMP, OFFSET)

} // namespace orvanta::pt::model
