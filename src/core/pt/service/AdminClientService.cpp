/*
 * Creates Kafka admin clients asynchronously and shares them through a map guarded by one mutex.
 * get and getUnlessRemoved both run through obtain, which looks in the map, builds a client
 * without holding the lock and looks again before storing it. remove also raises a count per
 * cluster, by which work begun earlier learns that it is outdated. Clients are closed outside the
 * lock, so a slow close does not hold up other clusters. The service must outlive its pending
 * futures, whose continuation uses it.
 */
#include "pt/service/AdminClientService.h"

#include "common/logging/Logger.h"
#include "kafka/rdkafka/IllegalStateException.h"
#include "model/cluster/ClusterContext.h"
#include "preferences/KafkaPreferences.h"
#include "pt/util/SslPropertiesUtil.h"

#include <QtCore/QDateTime>

namespace orvanta::pt::service {

using orvanta::kafka::rdkafka::Futures;
using orvanta::kafka::rdkafka::IllegalStateException;
using orvanta::kafka::rdkafka::KafkaAdminHandle;
using orvanta::kafka::rdkafka::KafkaClientConfig;

// Shared by all instances and atomic, so two clients made within the same second still get
// different ids, ending in -1 and -2 for example.
std::atomic<qint64> AdminClientService::s_clientIdSeq { 0 };

namespace {

// QMap::insert would overwrite; this lets a value that is already there win.
void putIfAbsent(QMap<QString, QString>& map, const QString& key, const QString& value)
{
    if (!map.contains(key))
        map.insert(key, value);
}

} // namespace

AdminClientService::AdminClientService(const preferences::KafkaPreferences* kafkaPreferences, HandleFactory factory)
    : m_kafkaPreferences(kafkaPreferences)
    , m_factory(std::move(factory))
{
    if (!m_factory)
        m_factory = [](KafkaClientConfig config) { return std::make_shared<KafkaAdminHandle>(std::move(config)); };
}

AdminClientService::~AdminClientService()
{
    close();
}

// The security entries go in first, so they can supply their own time-outs or client id, which
// then stay. The bootstrap servers are inserted outright and replace an earlier entry. The
// sequence number rises even if the client id is already present, because the argument is
// evaluated before the check.
QMap<QString, QString> AdminClientService::adminClientProperties(
    const ::orvanta::model::cluster::ClusterProperties& cluster, int requestTimeoutMs, int apiTimeoutMs)
{
    QMap<QString, QString> properties;
    util::SslPropertiesUtil::addKafkaSecurityProperties(cluster, properties);
    properties.insert(QStringLiteral("bootstrap.servers"), cluster.getBootstrapServers());
    putIfAbsent(properties, QStringLiteral("request.timeout.ms"), QString::number(requestTimeoutMs));
    putIfAbsent(properties, QStringLiteral("default.api.timeout.ms"), QString::number(apiTimeoutMs));
    putIfAbsent(properties, QStringLiteral("client.id"),
        QStringLiteral("orvanta-ui-admin-%1-%2").arg(QDateTime::currentSecsSinceEpoch()).arg(++s_clientIdSeq));
    return properties;
}

AdminClientService::ClientFuture AdminClientService::createAdminClient(
    const ::orvanta::model::cluster::ClusterContext& cluster)
{
    const QString idName = cluster.getIdName();
    // Without preferences, the time-outs are 4 and 14 seconds.
    const int requestTimeout = m_kafkaPreferences ? m_kafkaPreferences->kafkaRequestTimeout() : 4000;
    const int apiTimeout = m_kafkaPreferences ? m_kafkaPreferences->kafkaApiTimeout() : 14000;
    auto wrap = [idName](std::exception_ptr cause) {
        return IllegalStateException(QStringLiteral("Error while creating AdminClient for Cluster ") + idName, cause);
    };
    std::shared_ptr<KafkaAdminHandle> handle;
    try {
        const QMap<QString, QString> properties
            = adminClientProperties(cluster.getClusterProperties(), requestTimeout, apiTimeout);
        handle = m_factory(KafkaClientConfig::fromJavaProperties(properties));
    } catch (...) {
        // Errors from building the properties or from the factory come back as a failed future, so
        // callers handle them in the same place as asynchronous failures.
        return Futures::failed<std::shared_ptr<ReactiveAdminClient>>(wrap(std::current_exception()));
    }
    return Futures::recover(ReactiveAdminClient::create(handle),
        [handle, wrap](std::exception_ptr failure) -> std::shared_ptr<ReactiveAdminClient> {
            // No client reaches the caller on this path, so the handle must be closed here. The
            // capture keeps it alive until then.
            handle->close();
            throw wrap(failure);
        });
}

AdminClientService::ClientFuture AdminClientService::get(const ::orvanta::model::cluster::ClusterContext& cluster)
{
    return obtain(cluster, std::nullopt);
}

AdminClientService::ClientFuture AdminClientService::getUnlessRemoved(
    const ::orvanta::model::cluster::ClusterContext& cluster, quint64 seen)
{
    return obtain(cluster, seen);
}

// A cluster that was never removed counts as 0. Callers read this before starting work and pass it
// to getUnlessRemoved.
quint64 AdminClientService::removals(const ::orvanta::model::cluster::ClusterContext& cluster) const
{
    std::lock_guard lock(m_mutex);
    return m_removals.value(cluster.getIdName());
}

AdminClientService::ClientFuture AdminClientService::obtain(
    const ::orvanta::model::cluster::ClusterContext& cluster, std::optional<quint64> seen)
{
    const QString idName = cluster.getIdName();
    const auto removed = [idName] {
        return IllegalStateException(QStringLiteral("The admin client of cluster %1 was released").arg(idName));
    };
    {
        std::lock_guard lock(m_mutex);
        // Checked before the cache, so outdated work does not receive a client that a later
        // connection has stored. If seen is 3 and remove has raised the count to 4, the call
        // fails. get passes no count and skips this.
        if (seen && m_removals.value(idName) != *seen)
            return Futures::failed<std::shared_ptr<ReactiveAdminClient>>(removed());
        if (auto cached = m_adminClientCache.value(idName))
            return Futures::ready(cached);
    }
    // The lock is free while the client is being made, so two first calls may each build one, and
    // a removal may come in between. Both conditions are therefore checked again before storing.
    return Futures::map(
        createAdminClient(cluster), [this, idName, seen, removed](const std::shared_ptr<ReactiveAdminClient>& created) {
            std::shared_ptr<ReactiveAdminClient> stored;
            bool late = false;
            {
                std::lock_guard lock(m_mutex);
                late = seen && m_removals.value(idName) != *seen;
                if (!late) {
                    stored = m_adminClientCache.value(idName);
                    if (!stored) {
                        m_adminClientCache.insert(idName, created);
                        return created;
                    }
                }
            }
            // Another call stored a client meanwhile, or the cluster's client
            // was removed since the work began: this one is not kept.
            log()->debug("Closing a surplus admin client of {}", idName);
            // The lock has been released by now. Late work then fails, while the loser of a race
            // gets the client that was stored first.
            created->close();
            if (late)
                throw removed();
            return stored;
        });
}

void AdminClientService::remove(const ::orvanta::model::cluster::ClusterContext& cluster)
{
    std::shared_ptr<ReactiveAdminClient> client;
    {
        std::lock_guard lock(m_mutex);
        client = m_adminClientCache.take(cluster.getIdName());
        // Raised under the same lock as the take; otherwise a pending obtain could store its
        // client in between with a matching count. It rises even when nothing was cached, which
        // stops a client that is still being made for getUnlessRemoved.
        ++m_removals[cluster.getIdName()];
    }
    if (client)
        client->close();
}

void AdminClientService::close()
{
    // The copied pointers keep the clients alive while they are closed without the lock, even if
    // remove drops one from the map meanwhile.
    QList<std::shared_ptr<ReactiveAdminClient>> clients;
    {
        std::lock_guard lock(m_mutex);
        clients = m_adminClientCache.values();
    }
    for (const auto& client : clients)
        client->close();
}

// Tells the state at this moment only; another thread may change it right after the lock is
// released.
bool AdminClientService::isCached(const ::orvanta::model::cluster::ClusterContext& cluster) const
{
    std::lock_guard lock(m_mutex);
    return m_adminClientCache.contains(cluster.getIdName());
}

} // namespace orvanta::pt::service
