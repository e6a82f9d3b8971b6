#include "common/event/VeEventBus.h"

namespace orvanta::common::event {

EventBus& VeEventBus::eventBus()
{
    // Never destroyed: handlers may post until the very end of the process.
    static EventBus* bus = new EventBus(QStringLiteral("default"));
    return *bus;
}

} // namespace orvanta::common::event
