#pragma once

#include "pt/emitter/RateLimiter.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace orvanta::pt::emitter {

// Holds the polls of one consumer to its cluster's byte rate. Used by one
// thread; the limiter may be shared with the other throttlers of the cluster.
class PollingThrottler
{
public:
    using Supplier = std::function<std::shared_ptr<PollingThrottler>()>;

    PollingThrottler(QString clusterName, std::shared_ptr<RateLimiter> rateLimiter);

    // A new throttler per call. Without a rate, or below 1, each one is a
    // "noop" throttler with a limiter of its own that never waits noticeably;
    // otherwise all share one limiter at the rate, named after the cluster.
    static Supplier throttlerSupplier(const QString& clusterName, std::optional<std::int64_t> pollingThrottleRate);
    static std::shared_ptr<PollingThrottler> noop();

    // Waits until the polled bytes are allowed; `cancelled` cuts a wait short.
    void throttleAfterPoll(int polledBytes, const std::function<bool()>& cancelled = {});

    const QString& clusterName() const { return m_clusterName; }
    const std::shared_ptr<RateLimiter>& rateLimiter() const { return m_rateLimiter; }
    bool throttled() const { return m_throttled; }

private:
    QString m_clusterName;
    std::shared_ptr<RateLimiter> m_rateLimiter;
    bool m_throttled = false;
};

} // namespace orvanta::pt::emitter
