#pragma once

#include "common/event/BusEvent.h"

#include <QtCore/QString>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace orvanta::common::event {

// A synchronous publish-and-subscribe bus. post() calls, on the posting thread
// and before it returns, every handler registered for the event's type or a
// base type of it, in the order registered. Events posted by a handler during
// delivery are delivered after the current one, in the order posted. A handler
// that throws is logged; the poster and the other handlers go on.
class EventBus
{
public:
    explicit EventBus(QString identifier = QStringLiteral("default"));

    QString identifier() const { return m_identifier; }

    // Registers a handler for events of type T (and types derived from it),
    // grouped under the subscriber (any object pointer) for unregistering.
    template <typename T> void subscribe(const void* subscriber, std::function<void(const T&)> handler)
    {
        static_assert(std::is_base_of_v<BusEvent, T>, "events derive from BusEvent");
        addHandler(subscriber, [handler = std::move(handler)](const BusEvent& event) {
            if (const T* typed = dynamic_cast<const T*>(&event)) {
                handler(*typed);
                return true;
            }
            return false;
        });
    }
    // Removes every handler of the subscriber.
    void unregister(const void* subscriber);

    template <typename T> void post(T event)
    {
        static_assert(std::is_base_of_v<BusEvent, T>, "events derive from BusEvent");
        postShared(std::make_shared<T>(std::move(event)));
    }
    void postShared(std::shared_ptr<const BusEvent> event);

    int handlerCount() const;

private:
    using Dispatcher = std::function<bool(const BusEvent&)>;
    struct Handler
    {
        const void* subscriber;
        std::shared_ptr<Dispatcher> dispatch;
    };
    void addHandler(const void* subscriber, Dispatcher dispatch);

    QString m_identifier;
    mutable std::mutex m_mutex;
    std::vector<Handler> m_handlers;
};

} // namespace orvanta::common::event
