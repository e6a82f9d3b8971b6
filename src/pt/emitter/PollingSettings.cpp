/*
 * Holds a poll time-out together with a supplier of throttlers, which create() obtains for the
 * cluster name and the optional rate.
 */
#include "pt/emitter/PollingSettings.h"

namespace orvanta::pt::emitter {

// An empty supplier is replaced by one that returns the no-op throttler, so the stored function
// can be called without a check.
PollingSettings::PollingSettings(std::chrono::milliseconds pollTimeout, PollingThrottler::Supplier throttlerSupplier)
    : m_pollTimeout(pollTimeout)
    , m_throttlerSupplier(throttlerSupplier ? std::move(throttlerSupplier) : [] { return PollingThrottler::noop(); })
{
}

std::shared_ptr<PollingSettings> PollingSettings::create(const QString& clusterName,
                                                         std::optional<std::int64_t> pollingThrottleRate,
                                                         int pollTimeoutMs)
{
    return std::make_shared<PollingSettings>(std::chrono::milliseconds(pollTimeoutMs),
                                             PollingThrottler::throttlerSupplier(clusterName, pollingThrottleRate));
}

} // namespace orvanta::pt::emitter
