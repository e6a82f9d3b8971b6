/*
 * Delivers events to handlers on the posting thread, with a per-thread queue that makes nested
 * posts wait their turn. addHandler and unregister change the handler list under the mutex;
 * postShared copies the list under the same mutex and calls the handlers with it released, so a
 * handler may subscribe, unregister or post without deadlock.
 */
#include "common/event/EventBus.h"

#include "common/exception/CausedException.h"
#include "common/logging/Logger.h"

#include <deque>
#include <typeinfo>

namespace orvanta::common::event {

EventBus::EventBus(QString identifier)
    : m_identifier(std::move(identifier))
{ }

void EventBus::addHandler(const void* subscriber, Dispatcher dispatch)
{
    std::lock_guard lock(m_mutex);
    m_handlers.push_back({ subscriber, std::make_shared<Dispatcher>(std::move(dispatch)) });
}

void EventBus::unregister(const void* subscriber)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_handlers, [subscriber](const Handler& h) { return h.subscriber == subscriber; });
}

int EventBus::handlerCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_handlers.size());
}

namespace {
// Per thread and bus: the events waiting while a delivery is in progress.
struct Delivery
{
    const EventBus* bus;
    std::deque<std::shared_ptr<const BusEvent>> queue;
};
// Holds one entry per bus now delivering on this thread; a handler of one bus may post on another,
// which nests a second entry.
thread_local std::vector<Delivery*> t_deliveries;
} // namespace

void EventBus::postShared(std::shared_ptr<const BusEvent> event)
{
    for (Delivery* delivery : t_deliveries) {
        if (delivery->bus == this) {
            delivery->queue.push_back(std::move(event));
            return;
        }
    }
    Delivery delivery { this, {} };
    delivery.queue.push_back(std::move(event));
    t_deliveries.push_back(&delivery);
    // Removes the entry even when an exception leaves the loop; otherwise a later post would find
    // a pointer to a dead local.
    struct Pop
    {
        ~Pop() { std::erase(t_deliveries, delivery); }
        Delivery* delivery;
    } pop { &delivery };
    while (!delivery.queue.empty()) {
        const std::shared_ptr<const BusEvent> current = delivery.queue.front();
        delivery.queue.pop_front();
        // The shared pointers keep a handler alive through this delivery even if it unregisters
        // itself while running.
        std::vector<std::shared_ptr<Dispatcher>> dispatchers;
        {
            std::lock_guard lock(m_mutex);
            for (const Handler& handler : m_handlers) {
                dispatchers.push_back(handler.dispatch);
            }
        }
        for (const auto& dispatch : dispatchers) {
            try {
                (*dispatch)(*current);
            } catch (...) {
                logging::logger("EventBus")
                    ->error("Exception thrown by subscriber of bus {} for event {}: {}", m_identifier,
                        typeid(*current).name(), exception::ExceptionText::details(std::current_exception()));
            }
        }
    }
}

} // namespace orvanta::common::event
