/*
 * Carries out Kafka admin work and hands the results back as futures. Two routes lead to the
 * brokers: handle requests, where one lambda sends a librdkafka call and another reads its event,
 * and protocolCall, which runs a blocking protocol client on a pool. Both report errors as
 * KafkaException, so hasCode can sort failures by code for the recovery steps and retries. A
 * client starts in create, which first reads the cluster's version and features;
 * updateInternalStats renews these facts later, and the choice of request depends on them. The
 * facts are guarded by m_infoMutex, and the run that fetches them by a mutex of its own.
 */
#include "pt/service/ReactiveAdminClient.h"

#include "common/logging/Logger.h"
#include "kafka/protocol/KafkaErrorCode.h"
#include "kafka/protocol/KafkaProtocolClient.h"
#include "kafka/protocol/ProtocolException.h"
#include "pt/exception/IllegalEntityStateException.h"
#include "pt/exception/NotFoundException.h"
#include "pt/exception/ValidationException.h"

#include <QStringList>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>
#include <algorithm>

namespace orvanta::pt::service {

using orvanta::kafka::rdkafka::AdminOptionsPtr;
using orvanta::kafka::rdkafka::ConfigResourcePtr;
using orvanta::kafka::rdkafka::KafkaException;
using orvanta::kafka::rdkafka::TopicPartitionListPtr;
namespace protocol = orvanta::kafka::protocol;
namespace kafka = model::kafka;

namespace {

using Handle = orvanta::kafka::rdkafka::KafkaAdminHandle;
using Futures = orvanta::kafka::rdkafka::Futures;
using Send = std::function<void(rd_kafka_t*, const rd_kafka_AdminOptions_t*, rd_kafka_queue_t*)>;

// A blocking call of the protocol client, on the blocking pool, its failures
// as KafkaException.
template <typename F> auto protocolCall(const std::shared_ptr<Handle>& handle, F call)
{
    // The lambda holds the shared handle, so the handle object lives until the call has ended,
    // even if the client that started it is gone by then.
    return Handle::run([handle, call = std::move(call)]() {
        try {
            return call(handle->protocolClient());
        } catch (const protocol::ProtocolException& failure) {
            // hasCode reads codes from KafkaException alone. Without this conversion, the recovery
            // steps would take a protocol failure for an unexpected error.
            throw KafkaException::fromProtocol(failure);
        }
    });
}

// Builds the exception for an error code found inside an otherwise successful answer. A detail
// text from the broker wins over the stock message if it is not empty. The cast holds because
// librdkafka numbers broker errors as the Kafka protocol does: code 3 is
// RD_KAFKA_RESP_ERR_UNKNOWN_TOPIC_OR_PART in both.
KafkaException errorOf(qint16 code, const std::optional<QString>& detail = std::nullopt)
{
    QString text = protocol::KafkaErrorCode::message(code);
    if (detail && !detail->isEmpty())
        text = *detail;
    return KafkaException(static_cast<rd_kafka_resp_err_t>(code), text);
}

kafka::ClusterDescription toDescription(const protocol::ClusterDescription& description)
{
    kafka::ClusterDescription result;
    result.controller = description.controller;
    // An empty id stays unset in the result, so callers test for a value and not for empty text.
    if (!description.clusterId.isEmpty())
        result.clusterId = description.clusterId;
    result.nodes = description.nodes;
    result.authorizedOperations = description.authorizedOperations;
    return result;
}

kafka::TopicDescription toTopicDescription(const protocol::TopicMetadata& topic, const protocol::ClusterMetadata& md)
{
    // A replica can sit on a broker that the metadata does not list, for instance one that is
    // down. Such a broker keeps its id but gets an empty host and port -1, so the replica count
    // stays right.
    auto node = [&md](int id) {
        if (const protocol::Node* broker = md.broker(id))
            return *broker;
        return kafka::Node { id, QString(), -1, std::nullopt };
    };
    kafka::TopicDescription description;
    description.name = topic.name;
    description.internal = topic.internal;
    // The metadata is const, so a copy is sorted. Readers of the description then find the
    // partitions in ascending order, whatever order the broker sent.
    QList<protocol::PartitionMetadata> partitions = topic.partitions;
    std::sort(
        partitions.begin(), partitions.end(), [](const auto& a, const auto& b) { return a.partition < b.partition; });
    for (const protocol::PartitionMetadata& partition : partitions) {
        kafka::TopicPartitionInfo info;
        info.partition = partition.partition;
        // Kafka reports a partition without a leader as leader -1. The field is left unset then,
        // and filterPartitionsWithLeaderCheck relies on that to find such partitions.
        if (partition.leader >= 0)
            info.leader = node(partition.leader);
        for (int id : partition.replicas)
            info.replicas.append(node(id));
        for (int id : partition.isr)
            info.isr.append(node(id));
        description.partitions.append(info);
    }
    return description;
}

kafka::ConfigEntry toConfigEntry(const protocol::ConfigEntryDescription& entry)
{
    kafka::ConfigEntry result(entry.name, entry.value);
    // The source passes from one enum to the other by its number, here and for the synonyms below,
    // so the two enums must keep the same numbering.
    result.source = static_cast<kafka::ConfigEntry::ConfigSource>(static_cast<int>(entry.source));
    result.isReadOnly = entry.readOnly;
    result.isSensitive = entry.sensitive;
    result.documentation = entry.documentation;
    for (const protocol::ConfigSynonym& synonym : entry.synonyms)
        result.synonyms.append({ synonym.name, synonym.value,
            static_cast<kafka::ConfigEntry::ConfigSource>(static_cast<int>(synonym.source)) });
    return result;
}

// The librdkafka counterpart of the overload above. Strings are copied, since the entry belongs to
// the event and goes away with it. Documentation and synonyms are not filled in on this route.
kafka::ConfigEntry toConfigEntry(const rd_kafka_ConfigEntry_t* entry)
{
    // A null value, as for a sensitive setting, becomes an unset optional and so stays distinct
    // from a value that is empty text.
    const char* value = rd_kafka_ConfigEntry_value(entry);
    kafka::ConfigEntry result(QString::fromUtf8(rd_kafka_ConfigEntry_name(entry)),
        value ? std::optional<QString>(QString::fromUtf8(value)) : std::nullopt);
    result.source = static_cast<kafka::ConfigEntry::ConfigSource>(rd_kafka_ConfigEntry_source(entry));
    result.isReadOnly = rd_kafka_ConfigEntry_is_read_only(entry) != 0;
    result.isSensitive = rd_kafka_ConfigEntry_is_sensitive(entry) != 0;
    return result;
}

kafka::Node toNode(const rd_kafka_Node_t* node)
{
    // A null pointer gives a default node, so callers that must tell a missing node apart have to
    // test before the call, as describeConsumerGroups does with the coordinator.
    if (!node)
        return {};
    const char* host = rd_kafka_Node_host(node);
    return kafka::Node { rd_kafka_Node_id(node), host ? QString::fromUtf8(host) : QString(),
        static_cast<int>(rd_kafka_Node_port(node)), std::nullopt };
}

kafka::ConsumerGroupState toState(rd_kafka_consumer_group_state_t state)
{
    switch (state) {
    case RD_KAFKA_CONSUMER_GROUP_STATE_PREPARING_REBALANCE:
        return kafka::ConsumerGroupState::PREPARING_REBALANCE;
    case RD_KAFKA_CONSUMER_GROUP_STATE_COMPLETING_REBALANCE:
        return kafka::ConsumerGroupState::COMPLETING_REBALANCE;
    case RD_KAFKA_CONSUMER_GROUP_STATE_STABLE:
        return kafka::ConsumerGroupState::STABLE;
    case RD_KAFKA_CONSUMER_GROUP_STATE_DEAD:
        return kafka::ConsumerGroupState::DEAD;
    case RD_KAFKA_CONSUMER_GROUP_STATE_EMPTY:
        return kafka::ConsumerGroupState::EMPTY;
    // Any state without a case of its own ends up here, including ones that a newer librdkafka
    // might add, so a listing does not fail over an unfamiliar state.
    default:
        return kafka::ConsumerGroupState::UNKNOWN;
    }
}

// Builds a native list owned by the returned pointer. No partitions give an empty list, not a null
// one; listConsumerGroupOffsets depends on that difference. The temporary UTF-8 bytes last until
// the add call returns, which is enough because librdkafka copies the topic name.
TopicPartitionListPtr toList(const QList<kafka::TopicPartition>& partitions)
{
    TopicPartitionListPtr list(rd_kafka_topic_partition_list_new(static_cast<int>(partitions.size())));
    for (const kafka::TopicPartition& tp : partitions)
        rd_kafka_topic_partition_list_add(list.get(), tp.topic.toUtf8().constData(), tp.partition);
    return list;
}

// The first error of a topic-result array, as an exception.
void throwOnTopicResults(const rd_kafka_topic_result_t** results, size_t count)
{
    // Stops at the first failure. Later results are not looked at, so the exception does not tell
    // whether other topics succeeded. An empty array passes.
    for (size_t i = 0; i < count; ++i) {
        const rd_kafka_resp_err_t err = rd_kafka_topic_result_error(results[i]);
        if (err != RD_KAFKA_RESP_ERR_NO_ERROR) {
            const char* text = rd_kafka_topic_result_error_string(results[i]);
            throw KafkaException(err, text ? QString::fromUtf8(text) : QString::fromUtf8(rd_kafka_err2str(err)));
        }
    }
}

void throwOnPartitionErrors(const rd_kafka_topic_partition_list_t* list)
{
    // A null list counts as free of errors. The message names the partition, for example
    // "orders-3: Broker: Unknown topic or partition" for code 3 on partition 3 of orders.
    for (int i = 0; list && i < list->cnt; ++i) {
        if (list->elems[i].err != RD_KAFKA_RESP_ERR_NO_ERROR)
            throw KafkaException(list->elems[i].err,
                QStringLiteral("%1-%2: %3")
                    .arg(QString::fromUtf8(list->elems[i].topic))
                    .arg(list->elems[i].partition)
                    .arg(QString::fromUtf8(rd_kafka_err2str(list->elems[i].err))));
    }
}

// Tells whether a failure is a KafkaException with one of the given codes. The pointer has to be
// rethrown to get at the type. The message is filled in for other standard exceptions too,
// although the answer is then false, so one call serves both the decision and the log line. For a
// type outside these two, the message is left as it was.
bool hasCode(std::exception_ptr failure, std::initializer_list<rd_kafka_resp_err_t> codes, QString* message = nullptr)
{
    try {
        std::rethrow_exception(failure);
    } catch (const KafkaException& kafkaFailure) {
        if (message)
            *message = kafkaFailure.message();
        return std::find(codes.begin(), codes.end(), kafkaFailure.code()) != codes.end();
    } catch (const std::exception& other) {
        if (message)
            *message = QString::fromUtf8(other.what());
    } catch (...) { }
    return false;
}

// Group requests can meet a coordinator that is moving or still loading (just
// after the offsets topic was made, or while a broker restarts). These errors
// are transient, so the request is sent again, up to five more times, 200 ms
// apart, off the admin handle's thread.
constexpr int kCoordinatorRetries = 5;
// With five retries a request is sent at most six times, and the pauses add up to 5 x 200 = 1000
// ms on top of the requests' own time.
constexpr unsigned long kCoordinatorRetryDelayMs = 200;

// Makes one attempt and either settles the promise or hands it to the next attempt. The call is
// kept as a function because a finished future cannot be run again; each attempt needs a new
// request. All attempts share one promise, and exactly one of them, the last, finishes it.
template <typename T>
void attemptWithCoordinatorRetry(
    std::function<QFuture<T>()> call, int retriesLeft, std::shared_ptr<QPromise<T>> promise)
{
    // The continuation takes the future itself and not its value, so it also runs when the request
    // failed; take then throws that failure inside the try block. Sync means it runs on the thread
    // that completes the request, or at once on this one if the request is already done.
    call().then(QtFuture::Launch::Sync, [call, retriesLeft, promise](QFuture<T> finished) {
        try {
            // A void request has no result to add, but take is still called so that its failure
            // surfaces.
            if constexpr (std::is_void_v<T>)
                Futures::take(finished);
            else
                promise->addResult(Futures::take(finished));
        } catch (...) {
            const std::exception_ptr failure = std::current_exception();
            if (retriesLeft > 0
                && hasCode(failure,
                    { RD_KAFKA_RESP_ERR_NOT_COORDINATOR, RD_KAFKA_RESP_ERR_COORDINATOR_NOT_AVAILABLE,
                        RD_KAFKA_RESP_ERR_COORDINATOR_LOAD_IN_PROGRESS })) {
                log()->debug("Group coordinator not ready, sending the request again");
                // The pause takes place on a pool thread, since sleeping here would hold up the
                // thread that delivers the results of other requests.
                QThreadPool::globalInstance()->start([call, retriesLeft, promise] {
                    QThread::msleep(kCoordinatorRetryDelayMs);
                    attemptWithCoordinatorRetry<T>(call, retriesLeft - 1, promise);
                });
                // Returning here leaves the promise open. Falling through to finish would give the
                // caller a future that ended without a result while the next attempt was still
                // running.
                return;
            }
            promise->setException(failure);
        }
        promise->finish();
    });
}

template <typename T> QFuture<T> withCoordinatorRetry(std::function<QFuture<T>()> call)
{
    auto promise = std::make_shared<QPromise<T>>();
    // The promise is started and its future taken before the first attempt, which may finish at
    // once on this thread.
    promise->start();
    QFuture<T> result = promise->future();
    attemptWithCoordinatorRetry<T>(std::move(call), kCoordinatorRetries, promise);
    return result;
}

QString joinIds(const QList<int>& ids)
{
    // Gives "[1, 2]" for the ids 1 and 2, and "[]" for none.
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

// ---------------- facts ----------------

QString ConfigRelatedInfo::toString() const
{
    QStringList names;
    for (SupportedFeature feature : features)
        names << service::toString(feature);
    // A QSet has no fixed order. Sorting the names makes equal facts print as equal text.
    names.sort();
    return QStringLiteral("ConfigRelatedInfo[version=%1, features=[%2], topicDeletionIsAllowed=%3]")
        .arg(version, names.join(QStringLiteral(", ")),
            topicDeletionIsAllowed ? QStringLiteral("true") : QStringLiteral("false"));
}

// Draws the version and the deletion flag from a broker's settings and leaves the features empty;
// extract adds those. The defaults stand if an entry is absent: no entries at all give version
// "1.0-UNKNOWN" with deletion allowed.
ConfigRelatedInfo ConfigRelatedInfo::fromBrokerConfig(const QList<kafka::ConfigEntry>& entries)
{
    ConfigRelatedInfo info { QStringLiteral("1.0-UNKNOWN"), {}, true };
    for (const kafka::ConfigEntry& entry : entries) {
        if (entry.name.contains(QLatin1String("inter.broker.protocol.version")))
            info.version = entry.value.value_or(QString());
        // Once the setting is present, its value decides: "true" or "TRUE" allows deletion, while
        // "false", any other text or a missing value forbids it. Only a wholly absent setting
        // keeps the default of true.
        if (entry.name == QLatin1String("delete.topic.enable"))
            info.topicDeletionIsAllowed
                = entry.value && entry.value->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return info;
}

// The latest run that reads the cluster facts, with the time from which a new one may start. It
// stores the future, not the value, so that callers arriving during a run join it and do not start
// another. The mutex covers the future and the expiry time together.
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
    // An explicit close may have come before this one, so closing the handle has to tolerate a
    // second call.
    close();
}

void ReactiveAdminClient::close()
{
    // Running requests hold the handle too, so dropping this pointer would not shut it down; it
    // has to be closed outright. Holders of the same handle then find it closed.
    if (m_handle)
        m_handle->close();
}

QSet<SupportedFeature> ReactiveAdminClient::getClusterFeatures() const
{
    // A refresh replaces the whole record from a continuation that may run on another thread, so
    // the getters copy their part out under the lock and return no reference.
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
    // Copies all facts in one step. Calling the single getters in turn could mix values from
    // before and after a refresh.
    std::lock_guard lock(m_infoMutex);
    return m_configRelatedInfo;
}

// Produces a client only after the first run of extract has succeeded; if that fails, so does the
// returned future and no client exists. The client has to be held by a shared_ptr, because its
// methods call shared_from_this and weak_from_this.
QFuture<std::shared_ptr<ReactiveAdminClient>> ReactiveAdminClient::create(std::shared_ptr<Handle> handle)
{
    auto facts = std::make_shared<CachedFacts>();
    QFuture<ConfigRelatedInfo> first = extract(handle);
    {
        // The first run is stored as the current one, so an update soon after creation reuses its
        // result and does not ask the brokers again. The lifetime is counted from the start of the
        // run, not from its end.
        std::lock_guard lock(facts->mutex);
        facts->future = first;
        facts->expires = std::chrono::steady_clock::now() + FACTS_CACHE_TIME;
    }
    // There are no earlier facts to fall back on here, so the first result is taken as it is, even
    // with the empty version that marks a failed configuration read.
    return Futures::map(first, [handle, facts](const ConfigRelatedInfo& info) {
        return std::shared_ptr<ReactiveAdminClient>(new ReactiveAdminClient(handle, facts, info));
    });
}

QFuture<ConfigRelatedInfo> ReactiveAdminClient::extract(const std::shared_ptr<Handle>& handle)
{
    // Each run describes the cluster afresh, so a new controller is asked.
    return Futures::flatMap(describeClusterImpl(*handle, {}), [handle](const kafka::ClusterDescription& description) {
        // The controller is asked if known, else the first listed node, else nobody. In that last
        // case an empty map stands in for the configuration, and the steps below treat it like a
        // failed read.
        std::optional<int> target;
        if (description.controller)
            target = description.controller->id;
        else if (!description.nodes.isEmpty())
            target = description.nodes.first().id;
        QFuture<QHash<int, QList<kafka::ConfigEntry>>> configs = target
            ? loadBrokersConfig(*handle, { *target })
            : Futures::ready(QHash<int, QList<kafka::ConfigEntry>>());
        return Futures::flatMap(configs, [handle, target](const QHash<int, QList<kafka::ConfigEntry>>& byBroker) {
            // The target is dereferenced only when the map has an entry, and it can have one only
            // if a target was asked. Without that test, a cluster with no nodes would read an
            // empty optional.
            const QList<kafka::ConfigEntry> entries
                = byBroker.isEmpty() ? QList<kafka::ConfigEntry>() : byBroker.value(*target);
            ConfigRelatedInfo info = ConfigRelatedInfo::fromBrokerConfig(entries);
            const bool read = !byBroker.isEmpty();
            // The features are worked out from the version before the lambda may clear it. After a
            // failed read that is the default "1.0-UNKNOWN", so forVersion never gets to see the
            // empty marker.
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
    // The known features decide whether authorized operations are requested. extract passes an
    // empty set, because it runs before the features are known, and so does without them.
    return describeClusterImpl(*m_handle, getClusterFeatures());
}

QFuture<void> ReactiveAdminClient::updateInternalStats(const std::optional<Node>& controller)
{
    // With no controller the facts stay as they are and the caller gets a finished future, not an
    // error.
    if (!controller)
        return Futures::done();
    QFuture<ConfigRelatedInfo> facts;
    {
        std::lock_guard lock(m_facts->mutex);
        const auto now = std::chrono::steady_clock::now();
        // A new run starts if there is none yet, or if the last one has both finished and expired.
        // A run still going is joined even past its expiry, so slow brokers do not gather
        // overlapping runs. A run that failed also counts as finished and hands its failure to
        // callers until it expires.
        if (!m_facts->future || (m_facts->future->isFinished() && now >= m_facts->expires)) {
            m_facts->future = extract(m_handle);
            m_facts->expires = now + FACTS_CACHE_TIME;
        }
        // The future is copied under the lock, but the wait for it happens outside, so other
        // callers are not held up by the brokers.
        facts = *m_facts->future;
    }
    // The run can outlast the client. A weak pointer lets the client be destroyed meanwhile; the
    // result is then dropped.
    std::weak_ptr<ReactiveAdminClient> weak = weak_from_this();
    return Futures::map(facts, [weak](const ConfigRelatedInfo& info) {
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
    Handle& handle, const QSet<SupportedFeature>& features)
{
    const bool withOperations = features.contains(SupportedFeature::DESCRIBE_CLUSTER_INCLUDE_AUTHORIZED_OPERATIONS);
    // A closed handle is answered with a failed future and not a throw, so callers have one path
    // for errors.
    if (handle.isClosed())
        return Futures::failed<ClusterDescription>(
            KafkaException(RD_KAFKA_RESP_ERR__DESTROY, QStringLiteral("The admin client was closed")));
    Handle* raw = &handle;
    return Handle::run([raw, withOperations]() {
        try {
            return toDescription(raw->protocolClient().describeCluster(withOperations));
        } catch (const protocol::ProtocolException& failure) {
            throw KafkaException::fromProtocol(failure);
        }
    });
}

// Finds out whether the cluster has an authorizer by asking for its ACLs. The listed ACLs
// themselves do not matter: any successful answer means true, even an empty one. Every failure is
// turned into false, so this probe cannot make forVersion fail.
QFuture<bool> ReactiveAdminClient::isAuthorizedSecurityEnabled(Handle& handle)
{
    QFuture<bool> probe = handle.request<bool>(
        RD_KAFKA_ADMIN_OP_DESCRIBEACLS,
        [](rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
            char errstr[256];
            // The filter matches every ACL: any resource, pattern, operation and permission, with
            // null for name, principal and host.
            orvanta::kafka::rdkafka::AclBindingFilterPtr filter(
                rd_kafka_AclBindingFilter_new(RD_KAFKA_RESOURCE_ANY, nullptr, RD_KAFKA_RESOURCE_PATTERN_ANY, nullptr,
                    nullptr, RD_KAFKA_ACL_OPERATION_ANY, RD_KAFKA_ACL_PERMISSION_TYPE_ANY, errstr, sizeof errstr));
            if (!filter)
                throw KafkaException(RD_KAFKA_RESP_ERR__INVALID_ARG, QString::fromUtf8(errstr));
            rd_kafka_DescribeAcls(rk, filter.get(), options, queue);
        },
        [](rd_kafka_event_t*) { return true; });
    return Futures::recover(probe, [](std::exception_ptr failure) {
        QString message;
        // These three codes are expected from clusters without security or without the request, so
        // they pass in silence. Any other failure is logged but gives the same answer.
        if (!hasCode(failure,
                { RD_KAFKA_RESP_ERR_SECURITY_DISABLED, RD_KAFKA_RESP_ERR_INVALID_REQUEST,
                    RD_KAFKA_RESP_ERR_UNSUPPORTED_VERSION },
                &message))
            log()->debug("Error checking if security enabled: {}", message);
        return false;
    });
}

// Works out the feature set by two kinds of rule: one feature is probed on the cluster, the others
// are compared with the version. If the version cannot be parsed, the version features all drop
// out, but the probe still runs.
QFuture<QSet<SupportedFeature>> ReactiveAdminClient::forVersion(Handle& handle, const QString& version)
{
    const std::optional<KafkaVersion> parsed = KafkaVersion::parse(version);
    QList<QFuture<std::optional<SupportedFeature>>> rules;
    for (SupportedFeature feature : supportedFeatureValues()) {
        if (feature == SupportedFeature::AUTHORIZED_SECURITY_ENABLED) {
            rules.append(Futures::map(isAuthorizedSecurityEnabled(handle),
                [feature](bool enabled) { return enabled ? std::optional<SupportedFeature>(feature) : std::nullopt; }));
        } else {
            // A feature other than the probed one must have a minimum version, since the optional
            // is dereferenced without a test. A new feature needs an entry there or a branch of
            // its own here.
            const bool supported = parsed && *parsed >= *minimumVersion(feature);
            // The answer is already known, but it is wrapped in a ready future so that it can wait
            // in one list with the probe.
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

// ---------------- broker configurations and log directories ----------------

QFuture<QHash<int, QList<kafka::ConfigEntry>>> ReactiveAdminClient::loadBrokersConfig(
    Handle& handle, const QList<int>& brokerIds, bool failOnError)
{
    using Result = QHash<int, QList<kafka::ConfigEntry>>;
    QFuture<Result> request = handle.request<Result>(
        RD_KAFKA_ADMIN_OP_DESCRIBECONFIGS,
        [brokerIds](rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
            // The raw pointers in resources are borrowed from owned, which must live until the
            // describe call has returned. It frees the objects at the end of the lambda.
            std::vector<ConfigResourcePtr> owned;
            std::vector<rd_kafka_ConfigResource_t*> resources;
            for (int id : brokerIds) {
                owned.emplace_back(
                    rd_kafka_ConfigResource_new(RD_KAFKA_RESOURCE_BROKER, QByteArray::number(id).constData()));
                resources.push_back(owned.back().get());
            }
            rd_kafka_DescribeConfigs(rk, resources.data(), resources.size(), options, queue);
        },
        [](rd_kafka_event_t* event) {
            const rd_kafka_DescribeConfigs_result_t* result = rd_kafka_event_DescribeConfigs_result(event);
            size_t count = 0;
            const rd_kafka_ConfigResource_t** resources = rd_kafka_DescribeConfigs_result_resources(result, &count);
            Result configs;
            for (size_t i = 0; i < count; ++i) {
                const rd_kafka_resp_err_t err = rd_kafka_ConfigResource_error(resources[i]);
                // One broker with an error fails the whole request, and the entries read from
                // other brokers are lost with it. The recovery step below then decides whether the
                // caller sees this.
                if (err != RD_KAFKA_RESP_ERR_NO_ERROR) {
                    const char* text = rd_kafka_ConfigResource_error_string(resources[i]);
                    throw KafkaException(
                        err, text ? QString::fromUtf8(text) : QString::fromUtf8(rd_kafka_err2str(err)));
                }
                size_t entryCount = 0;
                const rd_kafka_ConfigEntry_t** entries = rd_kafka_ConfigResource_configs(resources[i], &entryCount);
                QList<kafka::ConfigEntry> list;
                for (size_t j = 0; j < entryCount; ++j)
                    list.append(toConfigEntry(entries[j]));
                // A broker resource is named by its id as text, so "3" becomes key 3.
                configs.insert(QString::fromUtf8(rd_kafka_ConfigResource_name(resources[i])).toInt(), list);
            }
            return configs;
        });
    // The first two groups of codes always end in an empty map, even with failOnError set; that
    // flag matters only for unexpected failures. An empty map can therefore mean that the broker
    // refused, which is how extract recognises a failed read.
    return Futures::recover(request, [brokerIds, failOnError](std::exception_ptr failure) {
        QString message;
        if (hasCode(
                failure, { RD_KAFKA_RESP_ERR_INVALID_REQUEST, RD_KAFKA_RESP_ERR_UNKNOWN_TOPIC_OR_PART }, &message)) {
            log()->info("Error while getting configs for brokers {}: {}", joinIds(brokerIds), message);
        } else if (hasCode(failure, { RD_KAFKA_RESP_ERR_CLUSTER_AUTHORIZATION_FAILED }, &message)) {
            log()->info("AuthorizationException while getting configs for brokers {}: {}", joinIds(brokerIds), message);
        } else {
            log()->warn("Unexpected error while getting configs for brokers {}: {}", joinIds(brokerIds), message);
            if (failOnError)
                std::rethrow_exception(failure);
        }
        return Result();
    });
}

QFuture<kafka::LogDirsDescription> ReactiveAdminClient::describeLogDirs(const QList<int>& brokerIds, bool failOnError)
{
    QFuture<kafka::LogDirsDescription> request = protocolCall(m_handle, [brokerIds](protocol::KafkaProtocolClient& c) {
        kafka::LogDirsDescription result;
        const QMap<int, QList<protocol::LogDirDescription>> answer = c.describeLogDirs(brokerIds);
        for (auto it = answer.cbegin(); it != answer.cend(); ++it) {
            // The index operator creates the broker's entry even if it reports no directories, so
            // a broker that answered is present in the result.
            QMap<QString, kafka::LogDirInfo>& dirs = result[it.key()];
            for (const protocol::LogDirDescription& dir : it.value()) {
                kafka::LogDirInfo info;
                // An error in one directory is recorded as text in that directory's entry. The
                // other directories and brokers are still reported.
                if (dir.errorCode != 0)
                    info.error = protocol::KafkaErrorCode::message(dir.errorCode);
                for (auto replica = dir.replicas.cbegin(); replica != dir.replicas.cend(); ++replica)
                    info.replicaInfos.insert(replica.key(), { replica->size, replica->offsetLag, replica->future });
                dirs.insert(dir.path, info);
            }
        }
        return result;
    });
    return Futures::recover(request, [failOnError](std::exception_ptr failure) {
        QString message;
        // A broker too old for this request, or one that denies it, gives an empty answer without
        // a warning, whatever failOnError says. Other failures are logged first and passed on only
        // if the flag is set.
        if (!hasCode(failure, { RD_KAFKA_RESP_ERR_UNSUPPORTED_VERSION, RD_KAFKA_RESP_ERR_CLUSTER_AUTHORIZATION_FAILED },
                &message)) {
            log()->warn("Error while calling describeLogDirs: {}", message);
            if (failOnError)
                std::rethrow_exception(failure);
        }
        return kafka::LogDirsDescription();
    });
}

// ---------------- topics ----------------

QFuture<QSet<QString>> ReactiveAdminClient::listTopics(bool listInternal)
{
    return protocolCall(m_handle, [listInternal](protocol::KafkaProtocolClient& c) {
        QSet<QString> names;
        // Null, as opposed to a list of names, asks for every topic in the cluster.
        for (const protocol::TopicMetadata& topic : c.metadata(std::nullopt).topics) {
            // A topic that comes back with an error is left out without a word, so a missing name
            // does not prove that the topic does not exist.
            if (topic.errorCode == 0 && (listInternal || !topic.internal))
                names.insert(topic.name);
        }
        return names;
    });
}

QFuture<QHash<QString, kafka::TopicDescription>> ReactiveAdminClient::describeTopics()
{
    auto self = shared_from_this();
    return Futures::flatMap(listTopics(true), [self](const QSet<QString>& names) {
        // A set has no stable order. Sorting puts the same topics in the same chunks from run to
        // run as long as the names do not change.
        QList<QString> sorted(names.begin(), names.end());
        std::sort(sorted.begin(), sorted.end());
        return self->describeTopics(sorted);
    });
}

QFuture<QHash<QString, kafka::TopicDescription>> ReactiveAdminClient::describeTopics(const QList<QString>& names)
{
    using Result = QHash<QString, kafka::TopicDescription>;
    // The chunk function may be called after this method has returned, so it holds the client by a
    // shared pointer.
    auto self = shared_from_this();
    return partitionCalls<QString, Result>(
        names, TOPICS_PER_REQUEST, [self](const QList<QString>& chunk) { return self->describeTopicsImpl(chunk); },
        mapMerger<Result>());
}

QFuture<std::optional<kafka::TopicDescription>> ReactiveAdminClient::describeTopic(const QString& name)
{
    return Futures::map(
        describeTopics(QList<QString> { name }), [name](const QHash<QString, kafka::TopicDescription>& found) {
            // A topic that is missing from the map gives no value, not an error.
            return found.contains(name) ? std::optional<kafka::TopicDescription>(found.value(name)) : std::nullopt;
        });
}

QFuture<QHash<QString, kafka::TopicDescription>> ReactiveAdminClient::describeTopicsImpl(const QList<QString>& names)
{
    using Result = QHash<QString, kafka::TopicDescription>;
    // No names means nothing to ask, so no request is sent and the caller gets an empty map.
    if (names.isEmpty())
        return Futures::ready(Result());
    QFuture<protocol::ClusterMetadata> metadata
        = protocolCall(m_handle, [names](protocol::KafkaProtocolClient& c) { return c.metadata(QStringList(names)); });
    return Futures::flatMap(metadata, [names](const protocol::ClusterMetadata& md) {
        // The pointers lead into md and are valid only while this lambda runs. What goes into
        // perTopic is a full copy, so nothing points into md afterwards.
        QHash<QString, const protocol::TopicMetadata*> byName;
        for (const protocol::TopicMetadata& topic : md.topics)
            byName.insert(topic.name, &topic);
        QList<std::pair<QString, QFuture<std::optional<kafka::TopicDescription>>>> perTopic;
        // The loop follows the requested names, not the answer, so a topic that the broker left
        // out is noticed.
        for (const QString& name : names) {
            const protocol::TopicMetadata* topic = byName.value(name);
            // Three outcomes: an absent topic counts as unknown, a topic with an error fails with
            // that code, and the rest are described. LeaderNotAvailable is let through on purpose
            // of the condition, since the topic exists and its leaderless partitions are shown
            // with an unset leader.
            if (!topic)
                perTopic.append({ name,
                    Futures::failed<std::optional<kafka::TopicDescription>>(
                        errorOf(protocol::KafkaErrorCode::UnknownTopicOrPartition)) });
            else if (topic->errorCode != 0 && topic->errorCode != protocol::KafkaErrorCode::LeaderNotAvailable)
                perTopic.append(
                    { name, Futures::failed<std::optional<kafka::TopicDescription>>(errorOf(topic->errorCode)) });
            else
                perTopic.append(
                    { name, Futures::ready(std::optional<kafka::TopicDescription>(toTopicDescription(*topic, md))) });
        }
        // Deleted and forbidden topics are the two cases named as tolerable. Between listing the
        // topics and describing them, a topic can vanish, and that should not spoil the result for
        // the others.
        return toMonoWithExceptionFilter<QString, kafka::TopicDescription>(
            perTopic, { RD_KAFKA_RESP_ERR_UNKNOWN_TOPIC_OR_PART, RD_KAFKA_RESP_ERR_TOPIC_AUTHORIZATION_FAILED });
    });
}

QFuture<QHash<QString, QList<kafka::ConfigEntry>>> ReactiveAdminClient::getTopicsConfig()
{
    auto self = shared_from_this();
    return Futures::flatMap(listTopics(true), [self](const QSet<QString>& names) {
        QList<QString> sorted(names.begin(), names.end());
        std::sort(sorted.begin(), sorted.end());
        return self->getTopicsConfig(sorted, false);
    });
}

QFuture<QHash<QString, QList<kafka::ConfigEntry>>> ReactiveAdminClient::getTopicsConfig(
    const QList<QString>& names, bool includeDoc)
{
    using Result = QHash<QString, QList<kafka::ConfigEntry>>;
    // Documentation is requested only if the cluster is known to support it. Otherwise the wish is
    // dropped without an error and the entries come without texts.
    const bool documentation
        = includeDoc && getClusterFeatures().contains(SupportedFeature::CONFIG_DOCUMENTATION_RETRIEVAL);
    auto self = shared_from_this();
    return partitionCalls<QString, Result>(
        names, TOPICS_PER_REQUEST,
        [self, documentation](const QList<QString>& chunk) { return self->getTopicsConfigImpl(chunk, documentation); },
        mapMerger<Result>());
}

QFuture<QHash<QString, QList<kafka::ConfigEntry>>> ReactiveAdminClient::getTopicsConfigImpl(
    const QList<QString>& names, bool includeDoc)
{
    using Result = QHash<QString, QList<kafka::ConfigEntry>>;
    // As with the descriptions, an empty list is answered without a request.
    if (names.isEmpty())
        return Futures::ready(Result());
    QFuture<QList<protocol::ConfigResourceDescription>> answer
        = protocolCall(m_handle, [names, includeDoc](protocol::KafkaProtocolClient& c) {
              QList<protocol::ConfigResource> resources;
              for (const QString& name : names)
                  resources.append({ protocol::ConfigResourceType::Topic, name });
              return c.describeConfigs(resources, true, includeDoc);
          });
    return Futures::flatMap(answer, [](const QList<protocol::ConfigResourceDescription>& resources) {
        QList<std::pair<QString, QFuture<std::optional<QList<kafka::ConfigEntry>>>>> perTopic;
        for (const protocol::ConfigResourceDescription& resource : resources) {
            // An error belongs to one topic here, so it becomes that topic's failed future and the
            // loop goes on. The broker's own message is preferred, see errorOf.
            if (resource.errorCode != 0) {
                perTopic.append({ resource.resource.name,
                    Futures::failed<std::optional<QList<kafka::ConfigEntry>>>(
                        errorOf(resource.errorCode, resource.errorMessage)) });
                continue;
            }
            QList<kafka::ConfigEntry> entries;
            for (const protocol::ConfigEntryDescription& entry : resource.entries)
                entries.append(toConfigEntry(entry));
            perTopic.append(
                { resource.resource.name, Futures::ready(std::optional<QList<kafka::ConfigEntry>>(entries)) });
        }
        // RD_KAFKA_RESP_ERR_UNKNOWN is in the list here but not in the one for topic descriptions,
        // so the two lists should not be merged without thought.
        return toMonoWithExceptionFilter<QString, QList<kafka::ConfigEntry>>(perTopic,
            { RD_KAFKA_RESP_ERR_UNKNOWN_TOPIC_OR_PART, RD_KAFKA_RESP_ERR_UNKNOWN,
                RD_KAFKA_RESP_ERR_TOPIC_AUTHORIZATION_FAILED });
    });
}

QFuture<void> ReactiveAdminClient::createTopic(
    const QString& name, int numPartitions, std::optional<int> replicationFactor, const QMap<QString, QString>& configs)
{
    // The protocol carries the factor as a signed 16-bit number, hence the limit: 1 and 32767
    // pass, 0 and 32768 are refused before anything is sent. No factor at all is allowed and goes
    // out as -1, which leaves the choice to the broker's default.
    if (replicationFactor && (*replicationFactor < 1 || *replicationFactor > 32767))
        return Futures::failed<void>(
            exception::ValidationException(QStringLiteral("The replication factor must be between 1 and 32767")));
    return m_handle->request<void>(
        RD_KAFKA_ADMIN_OP_CREATETOPICS,
        [name, numPartitions, replicationFactor, configs](
            rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
            char errstr[512];
            orvanta::kafka::rdkafka::NewTopicPtr topic(rd_kafka_NewTopic_new(
                name.toUtf8().constData(), numPartitions, replicationFactor.value_or(-1), errstr, sizeof errstr));
            // librdkafka checks the name and the numbers itself and returns null with the reason
            // in errstr. The throw happens before anything reaches the broker.
            if (!topic)
                throw KafkaException(RD_KAFKA_RESP_ERR__INVALID_ARG, QString::fromUtf8(errstr));
            for (auto it = configs.cbegin(); it != configs.cend(); ++it)
                rd_kafka_NewTopic_set_config(
                    topic.get(), it.key().toUtf8().constData(), it.value().toUtf8().constData());
            rd_kafka_NewTopic_t* topics[] = { topic.get() };
            rd_kafka_CreateTopics(rk, topics, 1, options, queue);
        },
        [](rd_kafka_event_t* event) {
            size_t count = 0;
            const rd_kafka_topic_result_t** results
                = rd_kafka_CreateTopics_result_topics(rd_kafka_event_CreateTopics_result(event), &count);
            // An event without a general error can still carry a failed topic, for instance one
            // that exists already, so the results have to be checked as well.
            throwOnTopicResults(results, count);
        });
}

// Turns a wanted set of topic settings into single steps, reading changes as the complete set. Say
// cleanup.policy and retention.ms are set on the topic, and changes holds retention.ms=2000 and
// max.message.bytes without a value. The result is DELETE cleanup.policy, DELETE
// max.message.bytes, SET retention.ms=2000, the last two in key order.
QList<ReactiveAdminClient::AlterOperation> ReactiveAdminClient::incrementalOperations(
    const QList<kafka::ConfigEntry>& currentConfigs, const QMap<QString, std::optional<QString>>& changes)
{
    QList<AlterOperation> operations;
    for (const kafka::ConfigEntry& entry : currentConfigs) {
        // Only settings made on the topic itself can be removed from it. Defaults and broker
        // settings also appear among the current entries and have to be passed over.
        if (entry.source == kafka::ConfigEntry::ConfigSource::DYNAMIC_TOPIC_CONFIG && !changes.contains(entry.name))
            operations.append({ AlterOperation::Type::DELETE, entry.name, entry.value });
    }
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        if (it.value())
            operations.append({ AlterOperation::Type::SET, it.key(), it.value() });
        else
            operations.append({ AlterOperation::Type::DELETE, it.key(), std::nullopt });
    }
    return operations;
}

QFuture<void> ReactiveAdminClient::updateTopicConfig(
    const QString& name, const QMap<QString, std::optional<QString>>& changes)
{
    // Without the incremental request the older one is used, which replaces the topic's settings
    // as a whole. The incremental route reads the current settings first so that it can delete
    // what changes leaves out, and so ends in the same state.
    if (!getClusterFeatures().contains(SupportedFeature::INCREMENTAL_ALTER_CONFIGS))
        return alterConfig(name, changes);
    auto self = shared_from_this();
    return Futures::flatMap(getTopicsConfigImpl({ name }, false),
        [self, name, changes](const QHash<QString, QList<kafka::ConfigEntry>>& current) {
            return self->incrementalAlterConfig(name, current.value(name), changes);
        });
}

QFuture<void> ReactiveAdminClient::incrementalAlterConfig(const QString& name,
    const QList<kafka::ConfigEntry>& currentConfigs, const QMap<QString, std::optional<QString>>& changes)
{
    const QList<AlterOperation> operations = incrementalOperations(currentConfigs, changes);
    return protocolCall(m_handle, [name, operations](protocol::KafkaProtocolClient& c) {
        protocol::ConfigResourceAlteration alteration;
        alteration.resource = { protocol::ConfigResourceType::Topic, name };
        // A DELETE is sent without a value, although incrementalOperations keeps the old one in
        // the operation when it knows it.
        for (const AlterOperation& op : operations)
            alteration.ops.append({ op.name,
                op.type == AlterOperation::Type::DELETE ? protocol::AlterConfigOpType::Delete
                                                        : protocol::AlterConfigOpType::Set,
                op.type == AlterOperation::Type::DELETE ? std::nullopt : op.value });
        c.incrementalAlterConfigs({ alteration });
    });
}

// Sends the complete set in one request. Kafka resets topic settings that are not named in it to
// their defaults, so callers must pass everything that is to stay, not just the differences.
QFuture<void> ReactiveAdminClient::alterConfig(
    const QString& name, const QMap<QString, std::optional<QString>>& changes)
{
    return m_handle->request<void>(
        RD_KAFKA_ADMIN_OP_ALTERCONFIGS,
        [name, changes](rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
            ConfigResourcePtr resource(rd_kafka_ConfigResource_new(RD_KAFKA_RESOURCE_TOPIC, name.toUtf8().constData()));
            for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
                // The bytes are kept in a variable because the pointer passed below must stay
                // valid during that call. An unset value goes out as null, which is not the same
                // as empty text.
                const QByteArray value = it.value().value_or(QString()).toUtf8();
                rd_kafka_ConfigResource_set_config(
                    resource.get(), it.key().toUtf8().constData(), it.value() ? value.constData() : nullptr);
            }
            rd_kafka_ConfigResource_t* resources[] = { resource.get() };
            rd_kafka_AlterConfigs(rk, resources, 1, options, queue);
        },
        [](rd_kafka_event_t* event) {
            size_t count = 0;
            const rd_kafka_ConfigResource_t** resources
                = rd_kafka_AlterConfigs_result_resources(rd_kafka_event_AlterConfigs_result(event), &count);
            for (size_t i = 0; i < count; ++i) {
                const rd_kafka_resp_err_t err = rd_kafka_ConfigResource_error(resources[i]);
                if (err != RD_KAFKA_RESP_ERR_NO_ERROR) {
                    const char* text = rd_kafka_ConfigResource_error_string(resources[i]);
                    throw KafkaException(
                        err, text ? QString::fromUtf8(text) : QString::fromUtf8(rd_kafka_err2str(err)));
                }
            }
        });
}

QFuture<void> ReactiveAdminClient::createPartitions(const QMap<QString, NewPartitions>& partitions)
{
    return m_handle->request<void>(
        RD_KAFKA_ADMIN_OP_CREATEPARTITIONS,
        [partitions](rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
            std::vector<orvanta::kafka::rdkafka::NewPartitionsPtr> owned;
            std::vector<rd_kafka_NewPartitions_t*> raw;
            char errstr[512];
            for (auto it = partitions.cbegin(); it != partitions.cend(); ++it) {
                // totalCount is the number of partitions wanted in the end, not the number to add:
                // a topic with 3 partitions and a total of 5 gains two.
                owned.emplace_back(rd_kafka_NewPartitions_new(
                    it.key().toUtf8().constData(), static_cast<size_t>(it->totalCount), errstr, sizeof errstr));
                if (!owned.back())
                    throw KafkaException(RD_KAFKA_RESP_ERR__INVALID_ARG, QString::fromUtf8(errstr));
                // The index counts the new partitions from 0, not the partition ids. If a topic
                // grows from 3 to 5, assignments 0 and 1 describe partitions 3 and 4. librdkafka
                // wants them set in consecutive order, which this loop provides. With no
                // assignments the cluster places the replicas.
                for (qsizetype i = 0; i < it->newAssignments.size(); ++i) {
                    std::vector<int32_t> brokers(it->newAssignments.at(i).begin(), it->newAssignments.at(i).end());
                    if (rd_kafka_NewPartitions_set_replica_assignment(owned.back().get(), static_cast<int32_t>(i),
                            brokers.data(), brokers.size(), errstr, sizeof errstr))
                        throw KafkaException(RD_KAFKA_RESP_ERR__INVALID_ARG, QString::fromUtf8(errstr));
                }
                raw.push_back(owned.back().get());
            }
            rd_kafka_CreatePartitions(rk, raw.data(), raw.size(), options, queue);
        },
        [](rd_kafka_event_t* event) {
            size_t count = 0;
            const rd_kafka_topic_result_t** results
                = rd_kafka_CreatePartitions_result_topics(rd_kafka_event_CreatePartitions_result(event), &count);
            // The first topic that failed is reported; others in the same request may have been
            // extended all the same.
            throwOnTopicResults(results, count);
        });
}

QFuture<void> ReactiveAdminClient::alterPartitionReassignments(
    const QMap<TopicPartition, std::optional<QList<int>>>& reassignments)
{
    return protocolCall(m_handle, [reassignments](protocol::KafkaProtocolClient& c) {
        QMap<kafka::TopicPartition, std::optional<QList<int>>> request;
        // An unset broker list is carried over as unset, not as an empty list. In Kafka's
        // reassignment request a null list cancels a move that is still pending.
        for (auto it = reassignments.cbegin(); it != reassignments.cend(); ++it)
            request.insert(it.key(), it.value());
        c.alterPartitionReassignments(request);
    });
}

// Sends the request without looking at isTopicDeletionEnabled. A cluster that forbids deletion
// answers with an error, which then fails the future through throwOnTopicResults.
QFuture<void> ReactiveAdminClient::deleteTopic(const QString& name)
{
    return m_handle->request<void>(
        RD_KAFKA_ADMIN_OP_DELETETOPICS,
        [name](rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
            orvanta::kafka::rdkafka::DeleteTopicPtr topic(rd_kafka_DeleteTopic_new(name.toUtf8().constData()));
            rd_kafka_DeleteTopic_t* topics[] = { topic.get() };
            rd_kafka_DeleteTopics(rk, topics, 1, options, queue);
        },
        [](rd_kafka_event_t* event) {
            size_t count = 0;
            const rd_kafka_topic_result_t** results
                = rd_kafka_DeleteTopics_result_topics(rd_kafka_event_DeleteTopics_result(event), &count);
            throwOnTopicResults(results, count);
        });
}

QFuture<void> ReactiveAdminClient::deleteRecords(const QMap<TopicPartition, qint64>& offsets)
{
    return m_handle->request<void>(
        RD_KAFKA_ADMIN_OP_DELETERECORDS,
        [offsets](rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
            TopicPartitionListPtr list(rd_kafka_topic_partition_list_new(static_cast<int>(offsets.size())));
            // Each offset is the first one to keep: 100 removes the records up to 99. The offset
            // is written straight through the pointer that the add call returns, since a later add
            // may move the list's elements.
            for (auto it = offsets.cbegin(); it != offsets.cend(); ++it)
                rd_kafka_topic_partition_list_add(list.get(), it.key().topic.toUtf8().constData(), it.key().partition)
                    ->offset
                    = it.value();
            // One native object carries all partitions, because librdkafka accepts a single
            // DeleteRecords per call.
            orvanta::kafka::rdkafka::DeleteRecordsPtr records(rd_kafka_DeleteRecords_new(list.get()));
            rd_kafka_DeleteRecords_t* raw[] = { records.get() };
            rd_kafka_DeleteRecords(rk, raw, 1, options, queue);
        },
        [](rd_kafka_event_t* event) {
            // Errors come back per partition. The first is thrown, and records of other partitions
            // may already be gone by then.
            throwOnPartitionErrors(rd_kafka_DeleteRecords_result_offsets(rd_kafka_event_DeleteRecords_result(event)));
        });
}

// ---------------- offsets ----------------

QSet<kafka::TopicPartition> ReactiveAdminClient::filterPartitionsWithLeaderCheck(
    const QList<kafka::TopicDescription>& descriptions, const std::function<bool(const TopicPartition&)>& filter,
    bool failOnMissingLeader)
{
    QSet<TopicPartition> result;
    for (const kafka::TopicDescription& description : descriptions) {
        // Partitions are collected per topic first, because one without a leader discards the
        // whole topic. If partition 1 of orders has no leader, then partitions 0 and 2 are not
        // returned either, while other topics are unaffected.
        QList<TopicPartition> kept;
        for (const kafka::TopicPartitionInfo& partition : description.partitions) {
            const TopicPartition tp { description.name, partition.partition };
            // The leader test comes before the filter, so a partition the filter would reject
            // still counts: it drops its topic, or throws if failOnMissingLeader is set.
            if (!partition.leader) {
                if (failOnMissingLeader)
                    throw exception::ValidationException(
                        QStringLiteral("Topic partition %1 has no leader").arg(tp.toString()));
                kept.clear();
                break;
            }
            if (filter(tp))
                kept.append(tp);
        }
        for (const TopicPartition& tp : kept)
            result.insert(tp);
    }
    return result;
}

QFuture<QSet<kafka::TopicPartition>> ReactiveAdminClient::filterPartitionsWithLeaderCheck(
    const QList<TopicPartition>& partitions, bool failOnMissingLeader)
{
    // Several partitions of one topic need a single description, so the topic names are gathered
    // without repeats.
    QList<QString> topics;
    for (const TopicPartition& tp : partitions) {
        if (!topics.contains(tp.topic))
            topics.append(tp.topic);
    }
    const QSet<TopicPartition> wanted(partitions.begin(), partitions.end());
    // The wanted set is captured by value because the descriptions arrive later. An exception for
    // a missing leader is thrown inside this continuation and so reaches the caller through the
    // future.
    return Futures::map(describeTopicsImpl(topics),
        [wanted, failOnMissingLeader](const QHash<QString, kafka::TopicDescription>& described) {
            return filterPartitionsWithLeaderCheck(
                described.values(), [&wanted](const TopicPartition& tp) { return wanted.contains(tp); },
                failOnMissingLeader);
        });
}

// Asks for offsets without checking that the partitions have leaders; that is the part left to the
// callers. The listOffsets overloads and listTopicOffsets run the leader check first and then come
// here.
QFuture<QHash<kafka::TopicPartition, qint64>> ReactiveAdminClient::listOffsetsUnsafe(
    const QList<TopicPartition>& partitions, OffsetSpec offsetKind)
{
    using Result = QHash<TopicPartition, qint64>;
    if (partitions.isEmpty())
        return Futures::ready(Result());
    auto handle = m_handle;
    // The chunk limit is the one used for topics, but here it counts partitions. The chunk
    // function needs just the handle, so it holds that and not the client.
    return partitionCalls<TopicPartition, Result>(
        partitions, TOPICS_PER_REQUEST,
        [handle, offsetKind](const QList<TopicPartition>& chunk) {
            QFuture<QMap<kafka::TopicPartition, protocol::ListOffsetsResult>> answer
                = protocolCall(handle, [chunk, offsetKind](protocol::KafkaProtocolClient& c) {
                      QMap<kafka::TopicPartition, qint64> targets;
                      for (const TopicPartition& tp : chunk)
                          targets.insert(tp, offsetKind.value());
                      // Reading uncommitted means that records of open transactions count, so a
                      // latest offset is the high watermark and not the last stable offset.
                      return c.listOffsets(targets, protocol::IsolationLevel::ReadUncommitted);
                  });
            return Futures::flatMap(answer, [chunk](const QMap<kafka::TopicPartition, protocol::ListOffsetsResult>& r) {
                QList<std::pair<TopicPartition, QFuture<std::optional<qint64>>>> perPartition;
                // The requested partitions are walked, not the answer. One that is absent counts
                // as unknown, one with an error fails with its code, and a negative offset becomes
                // no value. Kafka sends -1, for example, if no record is as late as the timestamp
                // asked for.
                for (const TopicPartition& tp : chunk) {
                    const auto found = r.constFind(tp);
                    if (found == r.constEnd())
                        perPartition.append({ tp,
                            Futures::failed<std::optional<qint64>>(
                                errorOf(protocol::KafkaErrorCode::UnknownTopicOrPartition)) });
                    else if (found->errorCode != 0)
                        perPartition.append({ tp, Futures::failed<std::optional<qint64>>(errorOf(found->errorCode)) });
                    else
                        perPartition.append({ tp,
                            Futures::ready(found->offset >= 0 ? std::optional<qint64>(found->offset) : std::nullopt) });
                }
                return toMonoWithExceptionFilter<TopicPartition, qint64>(
                    perPartition, { RD_KAFKA_RESP_ERR_UNKNOWN_TOPIC_OR_PART });
            });
        },
        mapMerger<Result>());
}

QFuture<QHash<kafka::TopicPartition, qint64>> ReactiveAdminClient::listOffsets(
    const QList<kafka::TopicDescription>& descriptions, OffsetSpec offsetKind)
{
    // This overload never fails over a missing leader; it leaves out the topics concerned. Callers
    // have to expect fewer entries than partitions.
    const QSet<TopicPartition> partitions = filterPartitionsWithLeaderCheck(
        descriptions, [](const TopicPartition&) { return true; }, false);
    return listOffsetsUnsafe(QList<TopicPartition>(partitions.begin(), partitions.end()), offsetKind);
}

QFuture<QHash<kafka::TopicPartition, qint64>> ReactiveAdminClient::listOffsets(
    const QList<TopicPartition>& partitions, OffsetSpec offsetKind, bool failOnMissingLeader)
{
    auto self = shared_from_this();
    return Futures::flatMap(filterPartitionsWithLeaderCheck(partitions, failOnMissingLeader),
        [self, offsetKind](const QSet<TopicPartition>& checked) {
            // The set has also removed partitions that the caller gave twice.
            return self->listOffsetsUnsafe(QList<TopicPartition>(checked.begin(), checked.end()), offsetKind);
        });
}

QFuture<std::optional<QHash<kafka::TopicPartition, qint64>>> ReactiveAdminClient::listTopicOffsets(
    const QString& topic, OffsetSpec offsetKind, bool failOnMissingLeader)
{
    using Result = std::optional<QHash<TopicPartition, qint64>>;
    auto self = shared_from_this();
    return Futures::flatMap(describeTopic(topic),
        [self, offsetKind, failOnMissingLeader](const std::optional<kafka::TopicDescription>& description) {
            // No value means that the topic was not found. That differs from an empty map, which
            // can come from a topic that was found but dropped for a partition without a leader.
            if (!description)
                return Futures::ready(Result());
            const QSet<TopicPartition> partitions = filterPartitionsWithLeaderCheck(
                { *description }, [](const TopicPartition&) { return true; }, failOnMissingLeader);
            return Futures::map(
                self->listOffsetsUnsafe(QList<TopicPartition>(partitions.begin(), partitions.end()), offsetKind),
                [](const QHash<TopicPartition, qint64>& offsets) { return Result(offsets); });
        });
}

// ---------------- consumer groups ----------------

QFuture<QList<kafka::ConsumerGroupListing>> ReactiveAdminClient::listConsumerGroups()
{
    return m_handle->request<QList<kafka::ConsumerGroupListing>>(
        RD_KAFKA_ADMIN_OP_LISTCONSUMERGROUPS,
        [](rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
            rd_kafka_ListConsumerGroups(rk, options, queue);
        },
        [](rd_kafka_event_t* event) {
            const rd_kafka_ListConsumerGroups_result_t* result = rd_kafka_event_ListConsumerGroups_result(event);
            size_t errorCount = 0;
            const rd_kafka_error_t** errors = rd_kafka_ListConsumerGroups_result_errors(result, &errorCount);
            // The listing is collected from several brokers, and librdkafka reports failures next
            // to the groups it did get. One error is enough to fail the call, so a partial list is
            // never passed off as complete.
            if (errorCount > 0)
                throw KafkaException::fromError(errors[0]);
            size_t count = 0;
            const rd_kafka_ConsumerGroupListing_t** listings = rd_kafka_ListConsumerGroups_result_valid(result, &count);
            QList<kafka::ConsumerGroupListing> groups;
            for (size_t i = 0; i < count; ++i)
                groups.append({ QString::fromUtf8(rd_kafka_ConsumerGroupListing_group_id(listings[i])),
                    rd_kafka_ConsumerGroupListing_is_simple_consumer_group(listings[i]) != 0,
                    toState(rd_kafka_ConsumerGroupListing_state(listings[i])) });
            return groups;
        });
}

QFuture<QList<QString>> ReactiveAdminClient::listConsumerGroupNames()
{
    return Futures::map(listConsumerGroups(), [](const QList<kafka::ConsumerGroupListing>& listings) {
        QList<QString> names;
        for (const kafka::ConsumerGroupListing& listing : listings)
            names.append(listing.groupId);
        return names;
    });
}

QFuture<QHash<QString, kafka::ConsumerGroupDescription>> ReactiveAdminClient::describeConsumerGroups(
    const QList<QString>& ids)
{
    using Result = QHash<QString, kafka::ConsumerGroupDescription>;
    auto handle = m_handle;
    // Chunks are limited in size and also in how many are under way at once, which the topic calls
    // above do not ask for.
    return partitionCalls<QString, Result>(
        ids, GROUPS_PER_REQUEST, GROUP_REQUESTS_IN_FLIGHT,
        [handle](const QList<QString>& chunk) {
            if (chunk.isEmpty())
                return Futures::ready(Result());
            return handle->request<Result>(
                RD_KAFKA_ADMIN_OP_DESCRIBECONSUMERGROUPS,
                [chunk](rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
                    // The bytes live in names while raw holds pointers to them, so names has to
                    // stay unchanged until the describe call has returned.
                    std::vector<QByteArray> names;
                    for (const QString& id : chunk)
                        names.push_back(id.toUtf8());
                    std::vector<const char*> raw;
                    for (const QByteArray& name : names)
                        raw.push_back(name.constData());
                    rd_kafka_DescribeConsumerGroups(rk, raw.data(), raw.size(), options, queue);
                },
                [](rd_kafka_event_t* event) {
                    size_t count = 0;
                    const rd_kafka_ConsumerGroupDescription_t** groups = rd_kafka_DescribeConsumerGroups_result_groups(
                        rd_kafka_event_DescribeConsumerGroups_result(event), &count);
                    Result result;
                    for (size_t i = 0; i < count; ++i) {
                        const rd_kafka_ConsumerGroupDescription_t* group = groups[i];
                        // An error in one group fails its whole chunk, including the groups
                        // already read.
                        if (const rd_kafka_error_t* error = rd_kafka_ConsumerGroupDescription_error(group))
                            throw KafkaException::fromError(error);
                        kafka::ConsumerGroupDescription description;
                        description.groupId = QString::fromUtf8(rd_kafka_ConsumerGroupDescription_group_id(group));
                        description.isSimpleConsumerGroup
                            = rd_kafka_ConsumerGroupDescription_is_simple_consumer_group(group) != 0;
                        description.partitionAssignor
                            = QString::fromUtf8(rd_kafka_ConsumerGroupDescription_partition_assignor(group));
                        description.state = toState(rd_kafka_ConsumerGroupDescription_state(group));
                        // The test keeps an unknown coordinator unset; toNode alone would turn
                        // null into a default node.
                        if (const rd_kafka_Node_t* coordinator = rd_kafka_ConsumerGroupDescription_coordinator(group))
                            description.coordinator = toNode(coordinator);
                        const size_t members = rd_kafka_ConsumerGroupDescription_member_count(group);
                        for (size_t m = 0; m < members; ++m) {
                            const rd_kafka_MemberDescription_t* member
                                = rd_kafka_ConsumerGroupDescription_member(group, m);
                            kafka::MemberDescription md;
                            md.consumerId = QString::fromUtf8(rd_kafka_MemberDescription_consumer_id(member));
                            // The instance id is null for members that did not set one, which is
                            // the usual case. It then stays unset and is not turned into empty
                            // text.
                            if (const char* instance = rd_kafka_MemberDescription_group_instance_id(member))
                                md.groupInstanceId = QString::fromUtf8(instance);
                            md.clientId = QString::fromUtf8(rd_kafka_MemberDescription_client_id(member));
                            md.host = QString::fromUtf8(rd_kafka_MemberDescription_host(member));
                            const rd_kafka_topic_partition_list_t* assigned
                                = rd_kafka_MemberAssignment_partitions(rd_kafka_MemberDescription_assignment(member));
                            // A member may have no partitions, and the list may then be null; the
                            // condition covers both.
                            for (int p = 0; assigned && p < assigned->cnt; ++p)
                                md.assignment.insert(
                                    { QString::fromUtf8(assigned->elems[p].topic), assigned->elems[p].partition });
                            description.members.append(md);
                        }
                        result.insert(description.groupId, description);
                    }
                    return result;
                });
        },
        mapMerger<Result>());
}

QFuture<GroupOffsetsTable> ReactiveAdminClient::listConsumerGroupOffsets(
    const QList<QString>& groups, const std::optional<QList<TopicPartition>>& partitions)
{
    // A group given twice is asked once.
    QList<QString> distinct;
    for (const QString& group : groups) {
        if (!distinct.contains(group))
            distinct.append(group);
    }
    auto handle = m_handle;
    // Asks for one group. The result table maps the group to its committed offsets by partition.
    auto one = [handle, partitions](const QString& group) {
        return handle->request<GroupOffsetsTable>(
            RD_KAFKA_ADMIN_OP_LISTCONSUMERGROUPOFFSETS,
            [group, partitions](rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
                // The pointer stays null if no partitions were given, which asks for everything
                // the group has committed. An empty but present list would ask for no partitions,
                // so the two must not be mixed up.
                TopicPartitionListPtr list;
                if (partitions)
                    list = toList(*partitions);
                orvanta::kafka::rdkafka::ListGroupOffsetsPtr request(
                    rd_kafka_ListConsumerGroupOffsets_new(group.toUtf8().constData(), list.get()));
                rd_kafka_ListConsumerGroupOffsets_t* raw[] = { request.get() };
                rd_kafka_ListConsumerGroupOffsets(rk, raw, 1, options, queue);
            },
            [](rd_kafka_event_t* event) {
                size_t count = 0;
                const rd_kafka_group_result_t** results = rd_kafka_ListConsumerGroupOffsets_result_groups(
                    rd_kafka_event_ListConsumerGroupOffsets_result(event), &count);
                GroupOffsetsTable table;
                for (size_t i = 0; i < count; ++i) {
                    if (const rd_kafka_error_t* error = rd_kafka_group_result_error(results[i]))
                        throw KafkaException::fromError(error);
                    const QString name = QString::fromUtf8(rd_kafka_group_result_name(results[i]));
                    const rd_kafka_topic_partition_list_t* offsets = rd_kafka_group_result_partitions(results[i]);
                    for (int p = 0; offsets && p < offsets->cnt; ++p) {
                        const rd_kafka_topic_partition_t& entry = offsets->elems[p];
                        // A partition without a committed offset comes back with a negative number
                        // and is skipped, as is one with its own error. Neither fails the group.
                        if (entry.err != RD_KAFKA_RESP_ERR_NO_ERROR || entry.offset < 0)
                            continue;
                        // The group's row is created on its first usable offset. A group with none
                        // is absent from the table, so callers should look it up with that in
                        // mind.
                        table[name].insert({ QString::fromUtf8(entry.topic), entry.partition }, entry.offset);
                    }
                }
                return table;
            });
    };
    return partitionCalls<QString, GroupOffsetsTable>(
        distinct, GROUPS_PER_REQUEST, GROUP_REQUESTS_IN_FLIGHT,
        [one](const QList<QString>& chunk) {
            // librdkafka 2.0.2 takes one group per request.
            QList<QFuture<GroupOffsetsTable>> requests;
            // The requests of a chunk are all started together, so the limit on chunks in flight
            // allows that many times GROUPS_PER_REQUEST single requests.
            for (const QString& group : chunk)
                requests.append(one(group));
            // Inserting replaces an existing row for the same group. Nothing is lost by that,
            // because the groups were made distinct above and each appears in one table.
            return Futures::map(Futures::all(requests), [](const QList<GroupOffsetsTable>& tables) {
                GroupOffsetsTable merged;
                for (const GroupOffsetsTable& table : tables)
                    for (auto it = table.cbegin(); it != table.cend(); ++it)
                        merged.insert(it.key(), it.value());
                return merged;
            });
        },
        mapMerger<GroupOffsetsTable>());
}

QFuture<void> ReactiveAdminClient::alterConsumerGroupOffsets(
    const QString& group, const QMap<TopicPartition, qint64>& offsets)
{
    auto handle = m_handle;
    // The retry may call this lambda several times, so it captures plain values and builds the
    // native objects anew for each attempt. Repeating the request does no harm, as it sets
    // absolute offsets and does not shift them.
    return withCoordinatorRetry<void>([handle, group, offsets] {
        return handle->request<void>(
            RD_KAFKA_ADMIN_OP_ALTERCONSUMERGROUPOFFSETS,
            [group, offsets](rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
                TopicPartitionListPtr list(rd_kafka_topic_partition_list_new(static_cast<int>(offsets.size())));
                for (auto it = offsets.cbegin(); it != offsets.cend(); ++it)
                    rd_kafka_topic_partition_list_add(
                        list.get(), it.key().topic.toUtf8().constData(), it.key().partition)
                        ->offset
                        = it.value();
                orvanta::kafka::rdkafka::AlterGroupOffsetsPtr request(
                    rd_kafka_AlterConsumerGroupOffsets_new(group.toUtf8().constData(), list.get()));
                rd_kafka_AlterConsumerGroupOffsets_t* raw[] = { request.get() };
                rd_kafka_AlterConsumerGroupOffsets(rk, raw, 1, options, queue);
            },
            [](rd_kafka_event_t* event) {
                size_t count = 0;
                const rd_kafka_group_result_t** results = rd_kafka_AlterConsumerGroupOffsets_result_groups(
                    rd_kafka_event_AlterConsumerGroupOffsets_result(event), &count);
                // Errors sit on two levels, the group as a whole and each partition. Both are
                // thrown as KafkaException, so a coordinator error on either level leads to
                // another attempt.
                for (size_t i = 0; i < count; ++i) {
                    if (const rd_kafka_error_t* error = rd_kafka_group_result_error(results[i]))
                        throw KafkaException::fromError(error);
                    throwOnPartitionErrors(rd_kafka_group_result_partitions(results[i]));
                }
            });
    });
}

QFuture<void> ReactiveAdminClient::deleteConsumerGroups(const QList<QString>& ids)
{
    QFuture<void> request = m_handle->request<void>(
        RD_KAFKA_ADMIN_OP_DELETEGROUPS,
        [ids](rd_kafka_t* rk, const rd_kafka_AdminOptions_t* options, rd_kafka_queue_t* queue) {
            // owned keeps the native objects alive until the delete call has returned; raw just
            // lends their pointers.
            std::vector<orvanta::kafka::rdkafka::DeleteGroupPtr> owned;
            std::vector<rd_kafka_DeleteGroup_t*> raw;
            for (const QString& id : ids) {
                owned.emplace_back(rd_kafka_DeleteGroup_new(id.toUtf8().constData()));
                raw.push_back(owned.back().get());
            }
            rd_kafka_DeleteGroups(rk, raw.data(), raw.size(), options, queue);
        },
        [](rd_kafka_event_t* event) {
            size_t count = 0;
            const rd_kafka_group_result_t** results
                = rd_kafka_DeleteGroups_result_groups(rd_kafka_event_DeleteGroups_result(event), &count);
            // The first group with an error fails the call. Groups listed with it may have been
            // deleted nevertheless.
            for (size_t i = 0; i < count; ++i) {
                if (const rd_kafka_error_t* error = rd_kafka_group_result_error(results[i]))
                    throw KafkaException::fromError(error);
            }
        });
    // Every path here throws, so a failure stays a failure and merely changes its type: an unknown
    // group and a group that still has members get exceptions of their own.
    return Futures::recover(request, [](std::exception_ptr failure) {
        if (hasCode(failure, { RD_KAFKA_RESP_ERR_GROUP_ID_NOT_FOUND }))
            throw exception::NotFoundException(QStringLiteral("The group id does not exist"));
        if (hasCode(failure, { RD_KAFKA_RESP_ERR_NON_EMPTY_GROUP }))
            throw exception::IllegalEntityStateException(QStringLiteral("The group is not empty"));
        // Other failures go on unchanged, with their original type and code.
        std::rethrow_exception(failure);
    });
}

} // namespace orvanta::pt::service
