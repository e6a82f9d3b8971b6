#pragma once

#include "common/binding/Subscription.h"

#include <QtCore/QList>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace orvanta::common::binding {

// One change of an ObservableList: the items removed at `from` and the items
// added there (a replacement carries both).
template <typename T> struct ListChange
{
    qsizetype from = 0;
    QList<T> removed;
    QList<T> added;
};

// A list that tells its listeners of every change. Thread-safe: changes are
// made one at a time; listeners run on the changing thread after the change,
// in the order of the changes.
template <typename T> class ObservableList
{
public:
    using Listener = std::function<void(const ListChange<T>&)>;

    ObservableList()
        : m_core(std::make_shared<Core>())
    { }
    ObservableList(const ObservableList&) = delete;
    ObservableList& operator=(const ObservableList&) = delete;

    qsizetype size() const
    {
        std::lock_guard lock(m_core->mutex);
        return m_core->items.size();
    }
    T at(qsizetype index) const
    {
        std::lock_guard lock(m_core->mutex);
        return m_core->items.at(index);
    }
    QList<T> items() const
    {
        std::lock_guard lock(m_core->mutex);
        return m_core->items;
    }

    void append(const T& item) { insert(-1, { item }); }
    void append(const QList<T>& items) { insert(-1, items); }
    // Inserts at the index (-1: at the end).
    void insert(qsizetype index, const QList<T>& items)
    {
        if (items.isEmpty()) {
            return;
        }
        std::lock_guard changeLock(m_core->changeMutex);
        ListChange<T> change;
        {
            std::lock_guard lock(m_core->mutex);
            change.from = index < 0 ? m_core->items.size() : index;
            for (qsizetype i = 0; i < items.size(); ++i) {
                m_core->items.insert(change.from + i, items.at(i));
            }
            change.added = items;
        }
        fire(change);
    }
    void removeAt(qsizetype index, qsizetype count = 1)
    {
        std::lock_guard changeLock(m_core->changeMutex);
        ListChange<T> change;
        {
            std::lock_guard lock(m_core->mutex);
            if (count <= 0 || index < 0 || index + count > m_core->items.size()) {
                return;
            }
            change.from = index;
            change.removed = m_core->items.mid(index, count);
            m_core->items.remove(index, count);
        }
        fire(change);
    }
    // Removes the first item equal to the given one; true when one was removed.
    // Puts the item at the index in place of the one there: one change that
    // both removes and adds at that index.
    void replace(qsizetype index, const T& item)
    {
        std::lock_guard changeLock(m_core->changeMutex);
        ListChange<T> change;
        {
            std::lock_guard lock(m_core->mutex);
            if (index < 0 || index >= m_core->items.size()) {
                return;
            }
            change.from = index;
            change.removed = { m_core->items.at(index) };
            change.added = { item };
            m_core->items[index] = item;
        }
        fire(change);
    }
    bool removeOne(const T& item)
    {
        qsizetype index = -1;
        {
            std::lock_guard lock(m_core->mutex);
            index = m_core->items.indexOf(item);
        }
        if (index < 0) {
            return false;
        }
        removeAt(index);
        return true;
    }
    void clear()
    {
        std::lock_guard changeLock(m_core->changeMutex);
        ListChange<T> change;
        {
            std::lock_guard lock(m_core->mutex);
            if (m_core->items.isEmpty()) {
                return;
            }
            change.removed = m_core->items;
            m_core->items.clear();
        }
        fire(change);
    }
    // Replaces the whole content with one change.
    void setAll(const QList<T>& items)
    {
        std::lock_guard changeLock(m_core->changeMutex);
        ListChange<T> change;
        {
            std::lock_guard lock(m_core->mutex);
            if (m_core->items.isEmpty() && items.isEmpty()) {
                return;
            }
            change.removed = m_core->items;
            change.added = items;
            m_core->items = items;
        }
        fire(change);
    }

    // Adds the listener and copies the content in one step, so that every
    // later change reaches the listener and none is already in the copy.
    Subscription observe(Listener listener, QList<T>& snapshot)
    {
        std::lock_guard changeLock(m_core->changeMutex);
        snapshot = items();
        return addListener(std::move(listener));
    }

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

private:
    struct Core
    {
        std::recursive_mutex changeMutex;
        std::mutex mutex;
        QList<T> items;
        quint64 nextId = 0;
        std::map<quint64, std::shared_ptr<Listener>> listeners;
    };

    void fire(const ListChange<T>& change)
    {
        std::vector<std::shared_ptr<Listener>> listeners;
        {
            std::lock_guard lock(m_core->mutex);
            for (const auto& [id, listener] : m_core->listeners) {
                listeners.push_back(listener);
            }
        }
        for (const auto& listener : listeners) {
            (*listener)(change);
        }
    }

    std::shared_ptr<Core> m_core;
};

} // namespace orvanta::common::binding
