#pragma once

#include "model/support/EnumNames.h"

namespace orvanta::pt::model {

// Where a message query starts.
ORVANTA_ENUM(PollingModeDTO, FROM_OFFSET, TO_OFFSET, FROM_TIMESTAMP, TO_TIMESTAMP, LATEST, EARLIEST, TAILING)

inline QString enumText(PollingModeDTO mode)
{
    return ::orvanta::model::support::enumName(mode);
}

} // namespace orvanta::pt::model
