#pragma once

#include "model/support/EnumNames.h"

namespace orvanta::pt::model {

// The status of a cluster snapshot.
ORVANTA_ENUM(ServerStatusDTO, ONLINE, OFFLINE, INITIALIZING)

// "online", "offline", "initializing"; also the text form.
QString getValue(ServerStatusDTO status);
inline QString enumText(ServerStatusDTO status)
{
    return getValue(status);
}

} // namespace orvanta::pt::model
