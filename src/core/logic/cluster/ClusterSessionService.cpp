/*
 * Connects clusters, drops what is cached for them, and saves or deletes their definitions while
 * keeping the in-memory store in step. Connecting tests the connection, announces statistics, then
 * registers the cluster for deserialization; an exception on the way releases the cluster again.
 * Definition changes write the file first and only then post the store update, so a failed write
 * leaves the store as it was. A mutex-guarded set of ids marks running attempts; connect does not
 * consult it, so callers bracket the call with beginAttempt and endAttempt themselves.
 */
#include "logic/cluster/ClusterSessionService.h"

#include "common/concurrent/UiThread.h"
#include "common/event/VeEventBus.h"
#include "common/logging/Logger.h"
#include "logic/cluster/ClusterConfigService.h"
#include "logic/kafka/BrokersFacade.h"
#include "logic/kafka/ConnectionFacade.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/Statistics.h"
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
    // Only callbacks left empty get a default, so the methods below call announce and post without
    // a check. The pointers stay as given and are tested where they are used.
    if (!m_services.announce) {
        m_services.announce = [](const pt::model::Statistics& statistics) {
            common::event::VeEventBus::post(pt::service::ClustersStatisticsScheduler::StatsUpdatedEvent(statistics));
        };
    }
    if (!m_services.post) {
        m_services.post = [](std::function<void()> job) { common::concurrent::UiThread::post(std::move(job)); };
    }
}

// Failures come back in two ways. An exception means the connect failed and the cluster was
// released; a non-null result means it went through but the statistics could not be read. Null
// means neither happened.
std::exception_ptr ClusterSessionService::connect(const ClusterContext& cluster)
{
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
                // A failed read throws its own error here. A read that succeeded without a value
                // passes throwIfError, so the next line supplies an error for it. Either one is
                // captured instead of leaving the block, and the deserialization step still runs.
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
        release(cluster);
        throw;
    }
    return statisticsFailure;
}

// The error path of connect can get here before the cluster was added anywhere, so each remove has
// to accept a cluster it does not hold.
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
    // A cluster without cached statistics gives an empty list, the same answer as when there is no
    // cache at all.
    if (!m_services.statistics || !m_services.statistics->contains(cluster)) {
        return {};
    }
    return m_services.statistics->get(cluster).getFeatures();
}

ClusterConfigService& ClusterSessionService::definitions() const
{
    if (m_services.definitions == nullptr) {
        throw std::logic_error("The cluster session needs the cluster definitions");
    }
    return *m_services.definitions;
}

model::cluster::ClusterContext ClusterSessionService::saveDefinition(bool portable, const ClusterContext& cluster)
{
    const auto written
        = definitions().updateConfigFileWithClusterContext(portable, cluster, ClusterConfigService::Operation::SAVE);
    // The cluster as the file's loading makes it, with the registry client
    // and polling settings a cluster made in this run would lack.
    ClusterContext stored = cluster;
    for (const ClusterContext& each : written.getClusters().value_or(QList<ClusterContext>())) {
        if (each.hasSameId(cluster)) {
            stored = each;
            break;
        }
    }
    if (auto* store = m_services.store) {
        // The job may run after this method has returned, so it holds its own copy of the cluster
        // and the store pointer, not references to locals.
        m_services.post([store, stored] {
            auto& list = store->getAllClusterConfigs();
            const auto items = list.items();
            for (qsizetype i = 0; i < items.size(); ++i) {
                if (items.at(i).hasSameId(stored)) {
                    // On a rename, the data of the old entry is cleared while that entry is still
                    // at hand, before it is replaced. A save under the same name keeps the data.
                    if (items.at(i).getClusterProperties().getName() != stored.getClusterProperties().getName()) {
                        store->clearClusterData(items.at(i));
                    }
                    list.replace(i, stored);
                    return;
                }
            }
            list.append(stored);
        });
    }
    return stored;
}

void ClusterSessionService::deleteDefinition(bool portable, const ClusterContext& cluster)
{
    definitions().updateConfigFileWithClusterContext(portable, cluster, ClusterConfigService::Operation::DELETE);
    // Here, on the caller's worker: closing an admin client can take a while.
    // Nothing cached for a definition that is gone is kept.
    release(cluster);
    // The store pointer is read when the job runs, not when it is posted, so the service has to
    // live until then.
    m_services.post([this, cluster] {
        // Done before the store is tested, so the connected flag is reset even without a store.
        cluster.getSuccessfulConnect()->set(false);
        auto* store = m_services.store;
        if (store == nullptr) {
            return;
        }
        auto& list = store->getAllClusterConfigs();
        const auto items = list.items();
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items.at(i).hasSameId(cluster)) {
                list.removeAt(i);
                break;
            }
        }
        if (list.size() == 0) {
            store->setActiveCluster(std::nullopt);
        }
    });
}

// Test and insert share one lock, so of two threads asking for the same id only one gets true. A
// caller that got false must not call endAttempt, as that would remove the mark of the attempt
// still running.
bool ClusterSessionService::beginAttempt(const ClusterContext& cluster)
{
    std::lock_guard lock(m_mutex);
    if (m_attempts.contains(cluster.getId())) {
        return false;
    }
    m_attempts.insert(cluster.getId());
    return true;
}

// Has to be reached on failure too, or later attempts for this id stay refused.
void ClusterSessionService::endAttempt(const ClusterContext& cluster)
{
    std::lock_guard lock(m_mutex);
    m_attempts.remove(cluster.getId());
}

// The answer can be outdated as soon as the lock is released; to claim an attempt, rely on the
// result of beginAttempt.
bool ClusterSessionService::isAttemptRunning(const ClusterContext& cluster) const
{
    std::lock_guard lock(m_mutex);
    return m_attempts.contains(cluster.getId());
}

} // namespace orvanta::logic::cluster
