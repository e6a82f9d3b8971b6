#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

// std::hash of the Qt key types.
#include <QtCore/QHashFunctions>

namespace orvanta::common::util {

// A bounded cache: at most maxSize entries, the least recently used going
// first; optionally each entry expires a fixed time after it was written.
// get() computes a missing value once: other threads asking for the same key
// meanwhile wait for that result. A failed computation stores nothing and
// reaches every waiter.
template <typename K, typename V, typename Hash = std::hash<K>> class ExpiringCache
{
public:
    using Clock = std::chrono::steady_clock;

    explicit ExpiringCache(
        std::size_t maxSize, std::optional<std::chrono::milliseconds> expireAfterWrite = std::nullopt)
        : m_maxSize(maxSize)
        , m_expireAfterWrite(expireAfterWrite)
    { }

    V get(const K& key, const std::function<V()>& compute)
    {
        std::shared_ptr<Pending> pending;
        {
            std::unique_lock lock(m_mutex);
            if (auto found = lookupLocked(key)) {
                return *found;
            }
            auto inFlight = m_pending.find(key);
            if (inFlight != m_pending.end()) {
                pending = inFlight->second;
                m_condition.wait(lock, [&] { return pending->done; });
                if (pending->error) {
                    std::rethrow_exception(pending->error);
                }
                return *pending->value;
            }
            pending = std::make_shared<Pending>();
            m_pending.emplace(key, pending);
        }
        std::optional<V> value;
        std::exception_ptr error;
        try {
            value.emplace(compute());
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard lock(m_mutex);
            m_pending.erase(key);
            pending->done = true;
            pending->error = error;
            if (!error) {
                pending->value = value;
                putLocked(key, *value);
            }
        }
        m_condition.notify_all();
        if (error) {
            std::rethrow_exception(error);
        }
        return *value;
    }

    std::optional<V> getIfPresent(const K& key)
    {
        std::lock_guard lock(m_mutex);
        return lookupLocked(key);
    }

    void put(const K& key, const V& value)
    {
        std::lock_guard lock(m_mutex);
        putLocked(key, value);
    }

    std::size_t size()
    {
        std::lock_guard lock(m_mutex);
        return m_map.size();
    }

    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_map.clear();
        m_order.clear();
    }

private:
    struct Entry
    {
        V value;
        Clock::time_point written;
        typename std::list<K>::iterator position;
    };
    struct Pending
    {
        bool done = false;
        std::optional<V> value;
        std::exception_ptr error;
    };

    std::optional<V> lookupLocked(const K& key)
    {
        auto it = m_map.find(key);
        if (it == m_map.end()) {
            return std::nullopt;
        }
        if (m_expireAfterWrite && Clock::now() - it->second.written >= *m_expireAfterWrite) {
            m_order.erase(it->second.position);
            m_map.erase(it);
            return std::nullopt;
        }
        m_order.splice(m_order.begin(), m_order, it->second.position);
        return it->second.value;
    }

    void putLocked(const K& key, const V& value)
    {
        auto it = m_map.find(key);
        if (it != m_map.end()) {
            it->second.value = value;
            it->second.written = Clock::now();
            m_order.splice(m_order.begin(), m_order, it->second.position);
            return;
        }
        m_order.push_front(key);
        m_map.emplace(key, Entry { value, Clock::now(), m_order.begin() });
        while (m_map.size() > m_maxSize && !m_order.empty()) {
            m_map.erase(m_order.back());
            m_order.pop_back();
        }
    }

    std::size_t m_maxSize;
    std::optional<std::chrono::milliseconds> m_expireAfterWrite;
    std::mutex m_mutex;
    std::condition_variable m_condition;
    std::list<K> m_order;
    std::unordered_map<K, Entry, Hash> m_map;
    std::unordered_map<K, std::shared_ptr<Pending>, Hash> m_pending;
};

} // namespace orvanta::common::util
