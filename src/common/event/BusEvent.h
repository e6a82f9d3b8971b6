#pragma once

namespace orvanta::common::event {

// Base of the events posted on an EventBus; handlers receive an event when
// they are registered for its type or a base type of it.
class BusEvent
{
public:
    virtual ~BusEvent() = default;
};

} // namespace orvanta::common::event
