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

namespace orvanta::logic::cluster {

// Connecting and disconnecting a cluster: the connection test, the first
// statistics read with its statistics-updated event, the cluster's serde set,
// and the release of its cached clients. Commands confirm and mask; this
// does the work. connect() and release() block: call them from a worker.
class ClusterSessionService
{
public:
    using ClusterContext = model::cluster::ClusterContext;
    // Announces statistics read at connect (the statistics-updated event).
    using Announcer = std::function<void(const pt::model::Statistics&)>;

    struct Services
    {
        kafka::ConnectionFacade* connection = nullptr;
        kafka::BrokersFacade* brokers = nullptr;
        pt::service::DeserializationService* deserialization = nullptr;
        pt::service::StatisticsCache* statistics = nullptr;
        pt::service::AdminClientService* adminClients = nullptr;
        // Posts the event on the event bus unless replaced.
        Announcer announce;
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

    // One connect or disconnect at a time per cluster: false when one runs.
    bool beginAttempt(const ClusterContext& cluster);
    void endAttempt(const ClusterContext& cluster);
    bool isAttemptRunning(const ClusterContext& cluster) const;

private:
    Services m_services;
    mutable std::mutex m_mutex;
    QSet<QString> m_attempts;
};

} // namespace orvanta::logic::cluster
