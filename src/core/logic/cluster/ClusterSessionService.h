#pragma once

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <exception>
#include <functional>
#include <mutex>

namespace orvanta::model::cluster {
class ClusterContext;
}
namespace orvanta::pt::model {
class Statistics;
enum class ClusterFeature;
} // namespace orvanta::pt::model
namespace orvanta::pt::service {
class AdminClientService;
class DeserializationService;
class StatisticsCache;
} // namespace orvanta::pt::service
namespace orvanta::logic::kafka {
class BrokersFacade;
class ConnectionFacade;
} // namespace orvanta::logic::kafka
namespace orvanta::logic::state {
class OrvantaStateManager;
}

namespace orvanta::logic::cluster {

class ClusterConfigService;

// Connecting and disconnecting a cluster: the connection test, the first
// statistics read with its statistics-updated event, the cluster's serde set,
// and the release of its cached clients; and saving and deleting a cluster's
// definition, in the file and in the list the window shows. Commands confirm
// and mask; this does the work. connect(), release(), saveDefinition() and
// deleteDefinition() block: call them from a worker.
class ClusterSessionService
{
public:
    using ClusterContext = model::cluster::ClusterContext;
    // Announces statistics read at connect (the statistics-updated event).
    using Announcer = std::function<void(const pt::model::Statistics&)>;
    // Runs a job on the GUI thread later (UiThread::post unless replaced).
    using Poster = std::function<void(std::function<void()>)>;

    struct Services
    {
        kafka::ConnectionFacade* connection = nullptr;
        kafka::BrokersFacade* brokers = nullptr;
        pt::service::DeserializationService* deserialization = nullptr;
        pt::service::StatisticsCache* statistics = nullptr;
        pt::service::AdminClientService* adminClients = nullptr;
        // Posts the event on the event bus unless replaced.
        Announcer announce;
        // Where the definitions are kept, and the store whose list of them
        // the window shows.
        ClusterConfigService* definitions = nullptr;
        state::OrvantaStateManager* store = nullptr;
        Poster post;
    };

    explicit ClusterSessionService(Services services);

    // Tests the connection (throws its failure), reads the statistics once
    // (announced when the read succeeds) and registers the cluster's serdes.
    // Whatever failed, what was made for the cluster is released before the
    // failure is thrown. A failed statistics read does not fail the connect:
    // its failure is returned (none when the read succeeded).
    [[nodiscard]] std::exception_ptr connect(const ClusterContext& cluster);
    // Drops the cluster's statistics, admin client and serde set.
    void release(const ClusterContext& cluster);

    // The features of a connected cluster as its last statistics tell; none
    // when there are no statistics for it.
    QList<pt::model::ClusterFeature> features(const ClusterContext& cluster) const;

    // Writes the definition to the file (portable: beside the executable),
    // replacing the one with its identity or else appended, and does the
    // same to the store's list on the GUI thread; a renamed cluster's data
    // in the store are cleared, as the store keys them by name. Returns the
    // cluster as stored, with its run-time parts. Throws when the file
    // cannot be written; the list is then left alone.
    ClusterContext saveDefinition(bool portable, const ClusterContext& cluster);
    // Removes the definition with the cluster's identity from the file and
    // releases what was made for the cluster (on the calling thread), then,
    // on the GUI thread, marks the cluster disconnected and takes it out of
    // the list; an emptied list leaves no active cluster.
    void deleteDefinition(bool portable, const ClusterContext& cluster);

    // One connect or disconnect at a time per cluster: false when one runs.
    bool beginAttempt(const ClusterContext& cluster);
    void endAttempt(const ClusterContext& cluster);
    bool isAttemptRunning(const ClusterContext& cluster) const;

private:
    ClusterConfigService& definitions() const;

    Services m_services;
    mutable std::mutex m_mutex;
    QSet<QString> m_attempts;
};

} // namespace orvanta::logic::cluster
