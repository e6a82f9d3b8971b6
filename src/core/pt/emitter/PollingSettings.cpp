/*
 * Pairs a poll timeout with a source of throttlers; the overload for a cluster context reads name
 * and rate from the cluster's properties and passes them to the other one.
 */
#include "pt/emitter/PollingSettings.h"

#include "model/cluster/ClusterContext.h"

namespace orvanta::pt::emitter {

// An empty supplier is replaced by one of noop throttlers, so getPollingThrottler always has
// something to call.
PollingSettings::PollingSettings(std::chrono::milliseconds pollTimeout, PollingThrottler::Supplier throttlerSupplier)
    : m_pollTimeout(pollTimeout)
    , m_throttlerSupplier(throttlerSupplier ? std::move(throttlerSupplier) : [] { return PollingThrottler::noop(); })
{ }

std::shared_ptr<PollingSettings> PollingSettings::create(
    const QString& clusterName, std::optional<std::int64_t> pollingThrottleRate, int pollTimeoutMs)
{
    // The supplier is built once per settings object, so two settings objects for the same cluster
    // have separate byte budgets.
    return std::make_shared<PollingSettings>(std::chrono::milliseconds(pollTimeoutMs),
        PollingThrottler::throttlerSupplier(clusterName, pollingThrottleRate));
}

std::shared_ptr<PollingSettings> PollingSettings::create(
    const ::orvanta::model::cluster::ClusterContext& cluster, int pollTimeoutMs)
{
    const ::orvanta::model::cluster::ClusterProperties& properties = cluster.getClusterProperties();
    return create(properties.getName(), properties.getPollingThrottleRate(), pollTimeoutMs);
}

} // namespace orvanta::pt::emitter
