#pragma once

#include "pt/emitter/PollingThrottler.h"

#include <QtCore/QString>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace orvanta::model::cluster {
class ClusterContext;
}

namespace orvanta::pt::emitter {

// The polling settings of one cluster: how long a poll waits for records and
// where its consumers' throttlers come from.
class PollingSettings
{
public:
    PollingSettings(std::chrono::milliseconds pollTimeout, PollingThrottler::Supplier throttlerSupplier);

    // The throttlers of the cluster's consumers share one byte budget when a
    // rate of at least 1 byte per second is set.
    static std::shared_ptr<PollingSettings> create(
        const QString& clusterName, std::optional<std::int64_t> pollingThrottleRate, int pollTimeoutMs);

    // From the cluster's definition (its name and `pollingThrottleRate`).
    static std::shared_ptr<PollingSettings> create(
        const ::orvanta::model::cluster::ClusterContext& cluster, int pollTimeoutMs);

    std::chrono::milliseconds getPollTimeout() const { return m_pollTimeout; }
    // A new throttler from the supplier.
    std::shared_ptr<PollingThrottler> getPollingThrottler() const { return m_throttlerSupplier(); }

private:
    std::chrono::milliseconds m_pollTimeout;
    PollingThrottler::Supplier m_throttlerSupplier;
};

} // namespace orvanta::pt::emitter
