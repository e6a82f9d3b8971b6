#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace orvanta::common::binding {

// The handle of one listener: unsubscribe() removes it; later calls do nothing.
// Copies share the same listener. Dropping the handle keeps the listener.
class Subscription
{
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe)
        : m_state(std::make_shared<State>())
    {
        m_state->unsubscribe = std::move(unsubscribe);
    }

    void unsubscribe() const
    {
        if (!m_state) {
            return;
        }
        std::function<void()> action;
        {
            std::lock_guard lock(m_state->mutex);
            action = std::move(m_state->unsubscribe);
            m_state->unsubscribe = nullptr;
        }
        if (action) {
            action();
        }
    }

    // Combines several subscriptions into one.
    Subscription and_(const Subscription& other) const
    {
        Subscription self = *this;
        return Subscription([self, other] {
            self.unsubscribe();
            other.unsubscribe();
        });
    }

private:
    struct State
    {
        std::mutex mutex;
        std::function<void()> unsubscribe;
    };
    std::shared_ptr<State> m_state;
};

} // namespace orvanta::common::binding
