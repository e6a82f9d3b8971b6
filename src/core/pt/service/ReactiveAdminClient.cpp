/*
 * Probes a cluster for its version, features and topic deletion flag, builds the admin client from
 * the answer and keeps these facts fresh. The probe is a chain of futures: describe the cluster,
 * read one broker's configuration, then derive the features from the version and an ACL request.
 * The client is constructed only after the first probe; later refreshes share one cached future
 * between concurrent callers. Two locks are involved: the one in CachedFacts guards the future and
 * its expiry, while m_infoMutex guards the facts that the getters copy out.
 */
#include "pt/service/ReactiveAdminClient.h"

#include "pt/service/ReactiveAdminClientCalls.h"

namespace orvanta::pt::service {

using namespace admincalls;

// ---------------- facts ----------------

QString ConfigRelatedInfo::toString() const
{
    QStringList names;
    for (SupportedFeature feature : features)
        names << service::toString(feature);
    // A QSet has no fixed order, so the names are sorted to give equal facts equal text.
    names.sort();
    return QStringLiteral("ConfigRelatedInfo[version=%1, features=[%2], topicDeletionIsAllowed=%3]")
        .arg(version, names.join(QStringLiteral(", ")),
            topicDeletionIsAllowed ? QStringLiteral("true") : QStringLiteral("false"));
}

// Entries that are absent leave the defaults: version "1.0-UNKNOWN" and deletion allowed. A
// deletion entry that is present must read "true" in any letter case; "false", other text or no
// value turns the flag off.
ConfigRelatedInfo ConfigRelatedInfo::fromBrokerConfig(const QList<kafka::ConfigEntry>& entries)
{
    ConfigRelatedInfo info { QStringLiteral("1.0-UNKNOWN"), {}, true };
    for (const kafka::ConfigEntry& entry : entries) {
        if (entry.name.contains(QLatin1String("inter.broker.protocol.version")))
            info.version = entry.value.value_or(QString());
        if (entry.name == QLatin1String("delete.topic.enable"))
            info.topicDeletionIsAllowed
                = entry.value && entry.value->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return info;
}

// Shared state of the probe, created before the client exists and then handed to it. The mutex
// covers the future and its expiry together, so that they are read and replaced as a pair. The
// steady clock keeps the expiry independent of changes to the system time.
struct ReactiveAdminClient::CachedFacts
{
    std::mutex mutex;
    std::optional<QFuture<ConfigRelatedInfo>> future;
    std::chrono::steady_clock::time_point expires;
    // Whether the last run read the broker's configuration.
    std::shared_ptr<std::atomic<bool>> configRead = std::make_shared<std::atomic<bool>>(false);
};

ReactiveAdminClient::ReactiveAdminClient(
    std::shared_ptr<Handle> handle, std::shared_ptr<CachedFacts> facts, ConfigRelatedInfo info)
    : m_handle(std::move(handle))
    , m_facts(std::move(facts))
    , m_configRelatedInfo(std::move(info))
{ }

ReactiveAdminClient::~ReactiveAdminClient()
{
    close();
}

void ReactiveAdminClient::close()
{
    if (m_handle)
        m_handle->close();
}

// Returns a copy taken under the lock, as the other getters do, because a finished refresh may
// replace the facts from another thread.
QSet<SupportedFeature> ReactiveAdminClient::getClusterFeatures() const
{
    std::lock_guard lock(m_infoMutex);
    return m_configRelatedInfo.features;
}

bool ReactiveAdminClient::isTopicDeletionEnabled() const
{
    std::lock_guard lock(m_infoMutex);
    return m_configRelatedInfo.topicDeletionIsAllowed;
}

QString ReactiveAdminClient::getVersion() const
{
    std::lock_guard lock(m_infoMutex);
    return m_configRelatedInfo.version;
}

ConfigRelatedInfo ReactiveAdminClient::configRelatedInfo() const
{
    std::lock_guard lock(m_infoMutex);
    return m_configRelatedInfo;
}

QFuture<std::shared_ptr<ReactiveAdminClient>> ReactiveAdminClient::create(std::shared_ptr<Handle> handle)
{
    auto facts = std::make_shared<CachedFacts>();
    QFuture<ConfigRelatedInfo> first = extract(handle);
    {
        std::lock_guard lock(facts->mutex);
        // The first probe also fills the cache, so a refresh soon after creation reuses it instead
        // of asking the cluster again. The hour counts from the start of the probe, not from its
        // end.
        facts->future = first;
        facts->expires = std::chrono::steady_clock::now() + FACTS_CACHE_TIME;
    }
    return Futures::map(first, [handle, facts](const ConfigRelatedInfo& info) {
        // Plain new, because std::make_shared cannot reach the private constructor. The shared
        // pointer also sets up weak_from_this, which updateInternalStats relies on.
        return std::shared_ptr<ReactiveAdminClient>(new ReactiveAdminClient(handle, facts, info));
    });
}

QFuture<ConfigRelatedInfo> ReactiveAdminClient::extract(const std::shared_ptr<Handle>& handle)
{
    // Each run describes the cluster afresh, so a new controller is asked.
    return Futures::flatMap(describeClusterImpl(handle, {}), [handle](const kafka::ClusterDescription& description) {
        // The controller is preferred, then the first node. A description with neither leaves this
        // empty, and the configuration read is skipped.
        std::optional<int> target;
        if (description.controller)
            target = description.controller->id;
        else if (!description.nodes.isEmpty())
            target = description.nodes.first().id;
        QFuture<QHash<int, QList<kafka::ConfigEntry>>> configs = target
            ? loadBrokersConfig(*handle, { *target })
            : Futures::ready(QHash<int, QList<kafka::ConfigEntry>>());
        return Futures::flatMap(configs, [handle, target](const QHash<int, QList<kafka::ConfigEntry>>& byBroker) {
            // The target is dereferenced only when a configuration came back, which cannot happen
            // without a target. A read that gave nothing continues with no entries, and so with
            // the default facts.
            const QList<kafka::ConfigEntry> entries
                = byBroker.isEmpty() ? QList<kafka::ConfigEntry>() : byBroker.value(*target);
            ConfigRelatedInfo info = ConfigRelatedInfo::fromBrokerConfig(entries);
            const bool read = !byBroker.isEmpty();
            // The features are worked out from the version before it is cleared below, so an
            // unread configuration is judged by "1.0-UNKNOWN" and not by an empty string.
            return Futures::map(forVersion(*handle, info.version), [info, read](const QSet<SupportedFeature>& set) {
                ConfigRelatedInfo complete = info;
                complete.features = set;
                // A refresh whose configuration read failed keeps the facts it
                // had (see updateInternalStats); mark it by an empty version.
                if (!read)
                    complete.version.clear();
                return complete;
            });
        });
    });
}

QFuture<ReactiveAdminClient::ClusterDescription> ReactiveAdminClient::describeCluster()
{
    // The known features decide whether authorized operations are requested. The probe passes an
    // empty set instead, as it runs before any features are known.
    return describeClusterImpl(m_handle, getClusterFeatures());
}

QFuture<void> ReactiveAdminClient::updateInternalStats(const std::optional<Node>& controller)
{
    if (!controller)
        return Futures::done();
    QFuture<ConfigRelatedInfo> facts;
    {
        // Test and replacement happen under one lock, so callers arriving together start a single
        // probe and share its future.
        std::lock_guard lock(m_facts->mutex);
        const auto now = std::chrono::steady_clock::now();
        // A running probe is never replaced, even past its expiry. With a finished probe started
        // at second 0, a call at second 3599 reuses it and one at second 3600 starts another.
        if (!m_facts->future || (m_facts->future->isFinished() && now >= m_facts->expires)) {
            m_facts->future = extract(m_handle);
            m_facts->expires = now + FACTS_CACHE_TIME;
        }
        facts = *m_facts->future;
    }
    // A weak pointer, so a pending refresh does not keep a dropped client alive; its result is
    // then ignored.
    std::weak_ptr<ReactiveAdminClient> weak = weak_from_this();
    return Futures::map(facts, [weak](const ConfigRelatedInfo& info) {
        // Declared before the lock on purpose: locals are destroyed in reverse order, so the mutex
        // is released before this reference, possibly the last one, lets the client and its mutex
        // go.
        auto self = weak.lock();
        if (!self)
            return;
        std::lock_guard lock(self->m_infoMutex);
        // Facts from a run that could not read the broker's configuration do
        // not replace good ones (they would drop every version feature).
        if (info.version.isEmpty())
            return;
        self->m_configRelatedInfo = info;
    });
}

QFuture<ReactiveAdminClient::ClusterDescription> ReactiveAdminClient::describeClusterImpl(
    const std::shared_ptr<Handle>& handle, const QSet<SupportedFeature>& features)
{
    const bool withOperations = features.contains(SupportedFeature::DESCRIBE_CLUSTER_INCLUDE_AUTHORIZED_OPERATIONS);
    // A closed handle gives a failed future at once, without starting a job, so callers meet this
    // failure the same way as one from the cluster.
    if (handle->isClosed())
        return Futures::failed<ClusterDescription>(
            KafkaException(RD_KAFKA_RESP_ERR__DESTROY, QStringLiteral("The admin client was closed")));
    // The job holds the handle and its protocol client, so closing the client
    // meanwhile cancels the call instead of freeing what it uses.
    return Handle::run([handle, withOperations]() {
        try {
            const auto client = handle->protocolClient();
            return client->describeCluster(withOperations);
        } catch (const protocol::ProtocolException& failure) {
            throw KafkaException::fromProtocol(failure);
        }
    });
}

QFuture<bool> ReactiveAdminClient::isAuthorizedSecurityEnabled(Handle& handle)
{
    // The filter matches every ACL, but the answer's content is ignored: that the cluster answers
    // the request without an error is what counts as security being enabled.
    QFuture<bool> probe = handle.request<bool>(
        RD_KAFKA_ADMIN_OP_DESCRIBEACLS,
        [](rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
            char errstr[256];
            orvanta::kafka::rdkafka::AclBindingFilterPtr filter(
                rd_kafka_AclBindingFilter_new(RD_KAFKA_RESOURCE_ANY, nullptr, RD_KAFKA_RESOURCE_PATTERN_ANY, nullptr,
                    nullptr, RD_KAFKA_ACL_OPERATION_ANY, RD_KAFKA_ACL_PERMISSION_TYPE_ANY, errstr, sizeof errstr));
            if (!filter)
                throw KafkaException(RD_KAFKA_RESP_ERR__INVALID_ARG, QString::fromUtf8(errstr));
            rd_kafka_DescribeAcls(rk, filter.get(), options, queue);
        },
        [](rd_kafka_event_t*) { return true; });
    // Every failure becomes false, so this probe cannot fail the creation of a client. The listed
    // codes are expected from clusters without ACL support and stay silent; others, such as a
    // time-out, are logged and also count as not enabled.
    return Futures::recover(probe, [](std::exception_ptr failure) {
        QString message;
        if (!hasCode(failure,
                { RD_KAFKA_RESP_ERR_SECURITY_DISABLED, RD_KAFKA_RESP_ERR_INVALID_REQUEST,
                    RD_KAFKA_RESP_ERR_UNSUPPORTED_VERSION },
                &message))
            log()->debug("Error checking if security enabled: {}", message);
        return false;
    });
}

QFuture<QSet<SupportedFeature>> ReactiveAdminClient::forVersion(Handle& handle, const QString& version)
{
    // A version that cannot be parsed yields none of the version-based features; the ACL probe
    // below still runs.
    const std::optional<KafkaVersion> parsed = KafkaVersion::parse(version);
    QList<QFuture<std::optional<SupportedFeature>>> rules;
    for (SupportedFeature feature : supportedFeatureValues()) {
        if (feature == SupportedFeature::AUTHORIZED_SECURITY_ENABLED) {
            rules.append(Futures::map(isAuthorizedSecurityEnabled(handle),
                [feature](bool enabled) { return enabled ? std::optional<SupportedFeature>(feature) : std::nullopt; }));
        } else {
            // The minimum is inclusive. It is dereferenced unchecked, so every feature reaching
            // this branch needs a minimum version; one decided in another way needs a branch of
            // its own, like the ACL feature above.
            const bool supported = parsed && *parsed >= *minimumVersion(feature);
            // Wrapped as a finished future so that known answers and the pending ACL probe fit
            // into one list and are collected together.
            rules.append(Futures::ready(supported ? std::optional<SupportedFeature>(feature) : std::nullopt));
        }
    }
    return Futures::map(Futures::all(rules), [](const QList<std::optional<SupportedFeature>>& results) {
        QSet<SupportedFeature> set;
        for (const auto& feature : results) {
            if (feature)
                set.insert(*feature);
        }
        return set;
    });
}

} // namespace orvanta::pt::service
