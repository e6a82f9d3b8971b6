#pragma once

#include "common/event/EventBus.h"

namespace orvanta::common::event {

// The application event bus (identifier "default"), made on first use.
class VeEventBus
{
public:
    static EventBus& eventBus();

    template <typename T> static void subscribe(const void* subscriber, std::function<void(const T&)> handler)
    {
        eventBus().subscribe<T>(subscriber, std::move(handler));
    }
    static void unregister(const void* subscriber) { eventBus().unregister(subscriber); }

    template <typename T> static void post(T event) { eventBus().post(std::move(event)); }
};

} // namespace orvanta::common::event
