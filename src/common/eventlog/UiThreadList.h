#pragma once

#include "common/binding/ObservableList.h"
#include "common/concurrent/UiThread.h"

#include <atomic>
#include <map>
#include <memory>
#include <vector>

namespace orvanta::common::eventlog {

// A read-only view of a source list whose listeners always run on the
// application thread, one change at a time and in the order of the changes.
// A change made off the application thread is handed over without waiting
// (a thread that logs never blocks on the application thread); the view keeps
// its own copy, brought up to date on the application thread, so its size and
// elements always match the changes its listeners have seen.
// Make and use the view on the application thread.
template <typename T> class UiThreadList
{
public:
    using Listener = typename binding::ObservableList<T>::Listener;

    explicit UiThreadList(binding::ObservableList<T>& source)
        : m_core(std::make_shared<Core>())
    {
        std::weak_ptr<Core> weak = m_core;
        m_core->subscription = source.observe(
            [weak](const binding::ListChange<T>& change) {
                auto core = weak.lock();
                if (!core) {
                    return;
                }
                // Changes are applied in the source's order: one made on the
                // application thread while posted ones wait is queued behind them.
                if (concurrent::UiThread::isUiThread() && core->pending.load() == 0) {
                    core->apply(change);
                    return;
                }
                core->pending.fetch_add(1);
                concurrent::UiThread::post([weak, change] {
                    if (auto posted = weak.lock()) {
                        posted->apply(change);
                        posted->pending.fetch_sub(1);
                    }
                });
            },
            m_core->items);
    }
    ~UiThreadList() { m_core->subscription.unsubscribe(); }
    UiThreadList(const UiThreadList&) = delete;
    UiThreadList& operator=(const UiThreadList&) = delete;

    qsizetype size() const { return m_core->items.size(); }
    T get(qsizetype index) const { return m_core->items.at(index); }
    const QList<T>& items() const { return m_core->items; }

    binding::Subscription addListener(Listener listener)
    {
        const quint64 id = m_core->nextId++;
        m_core->listeners.emplace(id, std::make_shared<Listener>(std::move(listener)));
        std::weak_ptr<Core> weak = m_core;
        return binding::Subscription([weak, id] {
            if (auto core = weak.lock()) {
                core->listeners.erase(id);
            }
        });
    }

private:
    struct Core
    {
        QList<T> items;
        binding::Subscription subscription;
        quint64 nextId = 0;
        std::atomic<int> pending { 0 };
        std::map<quint64, std::shared_ptr<Listener>> listeners;

        void apply(const binding::ListChange<T>& change)
        {
            items.remove(change.from, std::min(change.removed.size(), items.size() - change.from));
            for (qsizetype i = 0; i < change.added.size(); ++i) {
                items.insert(change.from + i, change.added.at(i));
            }
            std::vector<std::shared_ptr<Listener>> current;
            for (const auto& [id, listener] : listeners) {
                current.push_back(listener);
            }
            for (const auto& listener : current) {
                (*listener)(change);
            }
        }
    };
    std::shared_ptr<Core> m_core;
};

} // namespace orvanta::common::eventlog
