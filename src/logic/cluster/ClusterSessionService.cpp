/*
 * Carries a cluster through connecting and releasing, using services that are borrowed as raw
 * pointers. connect() runs the test, then the statistics read, then the serde registration, and
 * undoes all of it through release() if a step throws. All services but the connection facade may
 * be null, and their step is then skipped. The attempt methods are a separate guard that connect()
 * and release() do not use themselves, so the caller must bracket the work with beginAttempt() and
 * endAttempt(). The mutex protects only that set of attempts.
 */
#include "logic/cluster/ClusterSessionService.h"

#include "common/event/VeEventBus.h"
#include "common/logging/Logger.h"
#include "logic/kafka/BrokersFacade.h"
#include "logic/kafka/ConnectionFacade.h"
#include "model/cluster/ClusterContext.h"
#include "pt/model/Statistics.h"
#include "pt/service/AdminClientService.h"
#include "pt/service/ClustersStatisticsScheduler.h"
#include "pt/service/DeserializationService.h"
#include "pt/service/StatisticsCache.h"

#include <stdexcept>

namespace orvanta::logic::cluster {

namespace {

std::shared_ptr<spdlog::logger> sessionLog()
{
    return common::logging::logger("ClusterSessionService");
}

} // namespace

ClusterSessionService::ClusterSessionService(Services services)
    : m_services(std::move(services))
{
    // Filled in once here, so connect() can call the announcer without testing it for being empty.
    if (!m_services.announce) {
        m_services.announce = [](const pt::model::Statistics& statistics) {
            common::event::VeEventBus::post(pt::service::ClustersStatisticsScheduler::StatsUpdatedEvent(statistics));
        };
    }
}

std::exception_ptr ClusterSessionService::connect(const ClusterContext& cluster)
{
    // Thrown before the try block: nothing has been made for the cluster yet, so there is nothing
    // to release.
    if (m_services.connection == nullptr) {
        throw std::logic_error("The cluster session needs the connection facade");
    }
    std::exception_ptr statisticsFailure;
    try {
        const auto tested = m_services.connection->testConnection(cluster);
        tested.throwIfError();
        sessionLog()->info("Connected: {}", tested.getValue().value_or(false) ? "true" : "false");
        if (m_services.brokers) {
            const auto statistics = m_services.brokers->getStatistics(cluster);
            // Subscribers expect statistics; a failed read announces nothing.
            if (statistics.isSuccess() && statistics.getValue()) {
                m_services.announce(*statistics.getValue());
            } else {
                sessionLog()->warn("No statistics for cluster {} after connecting", cluster.getIdName().toStdString());
                // Throws and catches on the spot to get an exception_ptr. throwIfError() supplies
                // the read's own failure; the runtime_error covers a read that succeeded without a
                // value. Neither reaches the outer handler, so the connect goes on.
                try {
                    statistics.throwIfError();
                    throw std::runtime_error("The statistics read gave no statistics");
                } catch (...) {
                    statisticsFailure = std::current_exception();
                }
            }
        }
        if (m_services.deserialization) {
            m_services.deserialization->add(cluster);
        }
    } catch (...) {
        // Release first, then rethrow the original exception unchanged. This may run for a cluster
        // whose serdes were never added, for instance when the connection test failed.
        release(cluster);
        throw;
    }
    return statisticsFailure;
}

void ClusterSessionService::release(const ClusterContext& cluster)
{
    sessionLog()->info("Clearing cached data for cluster: {}", cluster.getClusterProperties().getName().toStdString());
    if (m_services.statistics) {
        m_services.statistics->remove(cluster);
    }
    if (m_services.adminClients) {
        m_services.adminClients->remove(cluster);
    }
    if (m_services.deserialization) {
        m_services.deserialization->remove(cluster);
    }
}

QList<pt::model::ClusterFeature> ClusterSessionService::features(const ClusterContext& cluster) const
{
    if (!m_services.statistics || !m_services.statistics->contains(cluster)) {
        return {};
    }
    return m_services.statistics->get(cluster).getFeatures();
}

bool ClusterSessionService::beginAttempt(const ClusterContext& cluster)
{
    // The lookup and the insert share one lock, so of two threads asking for the same cluster only
    // one gets true.
    std::lock_guard lock(m_mutex);
    if (m_attempts.contains(cluster.getId())) {
        return false;
    }
    m_attempts.insert(cluster.getId());
    return true;
}

// Call this after each beginAttempt() that returned true, on failure paths too; otherwise the
// cluster's id stays in the set and every later attempt is refused. Removing an id that is not
// there does nothing.
void ClusterSessionService::endAttempt(const ClusterContext& cluster)
{
    std::lock_guard lock(m_mutex);
    m_attempts.remove(cluster.getId());
}

// The answer may be outdated as soon as the lock is released. To start work, rely on the result of
// beginAttempt() instead.
bool ClusterSessionService::isAttemptRunning(const ClusterContext& cluster) const
{
    std::lock_guard lock(m_mutex);
    return m_attempts.contains(cluster.getId());
}

} // namespace orvanta::logic::cluster
