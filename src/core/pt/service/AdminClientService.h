#pragma once

#include "kafka/rdkafka/KafkaClientConfig.h"
#include "pt/service/ReactiveAdminClient.h"

#include <QtCore/QFuture>
#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace orvanta::preferences {
class KafkaPreferences;
}
namespace orvanta::model::cluster {
class ClusterContext;
class ClusterProperties;
} // namespace orvanta::model::cluster

namespace orvanta::pt::service {

// The admin clients of the connected clusters: at most one per cluster
// (keyed by its id-name), made on first use, shared, closed on disconnect.
class AdminClientService
{
public:
    using ClientFuture = QFuture<std::shared_ptr<ReactiveAdminClient>>;
    // Makes the Kafka admin client from its settings; replaceable for tests.
    using HandleFactory = std::function<std::shared_ptr<orvanta::kafka::rdkafka::KafkaAdminHandle>(
        orvanta::kafka::rdkafka::KafkaClientConfig)>;

    // The preferences are read each time a client is made; not owned.
    explicit AdminClientService(const preferences::KafkaPreferences* kafkaPreferences, HandleFactory factory = {});
    ~AdminClientService();

    AdminClientService(const AdminClientService&) = delete;
    AdminClientService& operator=(const AdminClientService&) = delete;

    // The cached client, else a new one. Fails with IllegalStateException
    // "Error while creating AdminClient for Cluster <id-name>".
    ClientFuture get(const ::orvanta::model::cluster::ClusterContext& cluster);
    // How often the cluster's client has been removed so far.
    quint64 removals(const ::orvanta::model::cluster::ClusterContext& cluster) const;
    // As get(), for work that began when removals() was `seen`: once the
    // cluster's client has been removed since, no client is made or cached
    // for it, and the call fails with IllegalStateException.
    ClientFuture getUnlessRemoved(const ::orvanta::model::cluster::ClusterContext& cluster, quint64 seen);
    // Drops and closes the cluster's client; blocks until it is closed.
    void remove(const ::orvanta::model::cluster::ClusterContext& cluster);
    // Closes every cached client (they stay in the map).
    void close();
    // A new client, not cached.
    ClientFuture createAdminClient(const ::orvanta::model::cluster::ClusterContext& cluster);

    // The Java client properties of a new admin client: security entries,
    // "bootstrap.servers", "request.timeout.ms", "default.api.timeout.ms",
    // "client.id" "orvanta-ui-admin-<epoch seconds>-<sequence>".
    static QMap<QString, QString> adminClientProperties(
        const ::orvanta::model::cluster::ClusterProperties& cluster, int requestTimeoutMs, int apiTimeoutMs);
    bool isCached(const ::orvanta::model::cluster::ClusterContext& cluster) const;

private:
    ClientFuture obtain(const ::orvanta::model::cluster::ClusterContext& cluster, std::optional<quint64> seen);

    const preferences::KafkaPreferences* m_kafkaPreferences;
    HandleFactory m_factory;
    mutable std::mutex m_mutex;
    QMap<QString, std::shared_ptr<ReactiveAdminClient>> m_adminClientCache;
    QHash<QString, quint64> m_removals;
    static std::atomic<qint64> s_clientIdSeq;
};

} // namespace orvanta::pt::service
