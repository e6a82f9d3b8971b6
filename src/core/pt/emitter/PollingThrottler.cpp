/*
 * Charges the bytes of each poll to a rate limiter after the poll has returned, so a large poll
 * delays the ones after it. Throttlers from one supplier draw on the same limiter when a rate is
 * set, while each keeps its own flag for having waited.
 */
#include "pt/emitter/PollingThrottler.h"

#include "common/logging/Logger.h"

namespace orvanta::pt::emitter {

namespace {

// The largest 64-bit integer as a floating-point rate.
constexpr double kUnlimitedRate = 9.223372036854776E18;

} // namespace

PollingThrottler::PollingThrottler(QString clusterName, std::shared_ptr<RateLimiter> rateLimiter)
    : m_clusterName(std::move(clusterName))
    , m_rateLimiter(std::move(rateLimiter))
{ }

std::shared_ptr<PollingThrottler> PollingThrottler::noop()
{
    // Even the largest int of bytes costs about 0.23 ns at this rate, which is cut to zero where
    // the clock ticks in nanoseconds.
    return std::make_shared<PollingThrottler>(QStringLiteral("noop"), std::make_shared<RateLimiter>(kUnlimitedRate));
}

PollingThrottler::Supplier PollingThrottler::throttlerSupplier(
    const QString& clusterName, std::optional<std::int64_t> pollingThrottleRate)
{
    if (!pollingThrottleRate || *pollingThrottleRate < 1)
        return [] { return noop(); };
    // Created outside the lambda and captured by it, so that the calls of the supplier share it;
    // created inside, each consumer would get the full rate.
    auto limiter = std::make_shared<RateLimiter>(static_cast<double>(*pollingThrottleRate));
    return [clusterName, limiter] { return std::make_shared<PollingThrottler>(clusterName, limiter); };
}

void PollingThrottler::throttleAfterPoll(int polledBytes, const std::function<bool()>& cancelled)
{
    if (polledBytes < 1)
        return;
    const double waited = m_rateLimiter->acquire(polledBytes, cancelled);
    // The flag is set at the first real wait and stays set, which limits the message to one per
    // throttler.
    if (!m_throttled && waited > 0.0) {
        m_throttled = true;
        orvanta::common::logging::logger("PollingThrottler")
            ->debug(
                "Polling throttling enabled for cluster {} at rate {} bytes/sec", m_clusterName, m_rateLimiter->rate());
    }
}

} // namespace orvanta::pt::emitter
