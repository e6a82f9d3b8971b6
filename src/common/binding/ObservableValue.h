#pragma once

#include "common/binding/Subscription.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace orvanta::common::binding {

// A value that tells its listeners when it changes. Thread-safe; listeners
// run on the thread that sets the value, after the value is stored, and only
// when the new value differs from the old one.
template <typename T> class ObservableValue
{
public:
    using Listener = std::function<void(const T& oldValue, const T& newValue)>;

    ObservableValue()
        : m_core(std::make_shared<Core>())
    { }
    explicit ObservableValue(T initial)
        : m_core(std::make_shared<Core>())
    {
        m_core->value = std::move(initial);
    }
    ObservableValue(const ObservableValue&) = delete;
    ObservableValue& operator=(const ObservableValue&) = delete;

    T get() const
    {
        std::lock_guard lock(m_core->mutex);
        return m_core->value;
    }

    void set(T value)
    {
        std::vector<std::shared_ptr<Listener>> listeners;
        T old;
        {
            std::lock_guard lock(m_core->mutex);
            if (m_core->value == value) {
                return;
            }
            old = std::move(m_core->value);
            m_core->value = std::move(value);
            listeners.reserve(m_core->listeners.size());
            for (const auto& [id, listener] : m_core->listeners) {
                listeners.push_back(listener);
            }
        }
        const T current = get();
        for (const auto& listener : listeners) {
            (*listener)(old, current);
        }
    }

    // Calls the listener with (old, new) on every later change.
    Subscription addListener(Listener listener)
    {
        std::lock_guard lock(m_core->mutex);
        const quint64 id = m_core->nextId++;
        m_core->listeners.emplace(id, std::make_shared<Listener>(std::move(listener)));
        std::weak_ptr<Core> weak = m_core;
        return Subscription([weak, id] {
            if (auto core = weak.lock()) {
                std::lock_guard lock(core->mutex);
                core->listeners.erase(id);
            }
        });
    }

    // Calls the consumer with every later value (not with the current one).
    Subscription subscribe(std::function<void(const T&)> consumer)
    {
        return addListener([consumer = std::move(consumer)](const T&, const T& value) { consumer(value); });
    }

    int listenerCount() const
    {
        std::lock_guard lock(m_core->mutex);
        return int(m_core->listeners.size());
    }

private:
    struct Core
    {
        std::mutex mutex;
        T value {};
        quint64 nextId = 0;
        std::map<quint64, std::shared_ptr<Listener>> listeners;
    };
    std::shared_ptr<Core> m_core;
};

} // namespace orvanta::common::binding
