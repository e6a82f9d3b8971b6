/*
 * Sends Kafka admin requests over a pool of broker connections and picks the broker for each: any
 * broker, one named by id, the controller or a partition's leader. The public calls get a
 * connection from Private, settle the request version with that broker, encode for it, send and
 * decode. A metadata response replaces the shared broker addresses and controller id, which later
 * routing reads; an unknown broker id triggers such a refresh. One mutex guards this state and the
 * connection map, and is not held while a request runs. Work for several brokers may run on
 * several threads.
 */
#include "kafka/protocol/KafkaProtocolClient.h"

#include "common/logging/Logger.h"
#include "kafka/protocol/BrokerConnection.h"
#include "kafka/protocol/KafkaErrorCode.h"
#include "kafka/protocol/ProtocolException.h"
#include "kafka/protocol/ProtocolMessages.h"
#include "kafka/protocol/TlsContext.h"

#include <future>
#include <limits>
#include <map>
#include <mutex>

namespace orvanta::kafka::protocol {

namespace {

using Kind = ProtocolException::Kind;

// Both types use a broker id as the resource name, which brokerOf relies on.
bool isBrokerResource(const ConfigResource& resource)
{
    return resource.type == ConfigResourceType::Broker || resource.type == ConfigResourceType::BrokerLogger;
}

// A broker resource with an id goes to that broker; the default (empty name) and
// other resources to any broker.
std::optional<int> brokerOf(const ConfigResource& resource)
{
    // A topic named "3" must not be taken for broker 3, so the type is tested before the name is
    // parsed.
    if (!isBrokerResource(resource))
        return std::nullopt;
    bool ok = false;
    const int id = resource.name.toInt(&ok);
    // The name "3" gives 3; an empty name does not parse as a number and gives nullopt, which the
    // callers group under -1.
    return ok ? std::optional<int>(id) : std::nullopt;
}

QPair<QString, int> splitHostPort(const QString& server)
{
    // The last colon separates the port, because an IPv6 host has colons of its own: "[::1]:9092"
    // splits into "[::1]" and 9092. A result of 0 means an empty host and is refused like a
    // missing colon.
    const qsizetype colon = server.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        throw ProtocolException(Kind::Configuration,
            QStringLiteral("The bootstrap server \"%1\" is not of the form host:port").arg(server));
    bool ok = false;
    const int port = server.mid(colon + 1).toInt(&ok);
    if (!ok || port <= 0 || port > 65535)
        throw ProtocolException(
            Kind::Configuration, QStringLiteral("The bootstrap server \"%1\" has no valid port").arg(server));
    QString host = server.left(colon);
    // Brackets only delimit an IPv6 address in the host:port form, so "[::1]" becomes "::1".
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    return { host, port };
}

// "what: the broker's message", or what alone when the broker sent none.
QString withMessage(const QString& what, const std::optional<QString>& message)
{
    return message && !message->isEmpty() ? what + QStringLiteral(": ") + *message : what;
}

// The codes that tell listOffsets its view of the leaders is out of date, so that new metadata may
// name another broker. Other failures, even retriable ones such as a timeout, are not in this set.
bool isLeaderError(qint16 code)
{
    return code == KafkaErrorCode::NotLeaderOrFollower || code == KafkaErrorCode::LeaderNotAvailable
        || code == KafkaErrorCode::FencedLeaderEpoch || code == KafkaErrorCode::UnknownLeaderEpoch
        || code == KafkaErrorCode::ReplicaNotAvailable;
}

// Runs work(key) for every key, up to kParallelRequests at once (each key is
// another broker, so another connection), and collects the results in key
// order. The first failure is rethrown once all started work has ended.
constexpr int kParallelRequests = 8;

// Works in batches: 10 keys run as keys 0 to 7, then 8 and 9 once the whole first batch has ended.
// The work is called from several threads at once, so whatever it captures must allow that. An
// empty key list gives an empty result, since decltype does not evaluate keys.first().
template <typename Key, typename Work> auto forEachBroker(const QList<Key>& keys, Work work)
{
    using Result = decltype(work(keys.first()));
    QList<Result> results;
    for (qsizetype start = 0; start < keys.size(); start += kParallelRequests) {
        std::vector<std::future<Result>> running;
        // The async policy forces a thread per key; the default policy could defer the work until
        // get() and run it serially.
        for (qsizetype i = start; i < qMin(keys.size(), start + kParallelRequests); ++i)
            running.push_back(std::async(std::launch::async, work, keys[i]));
        std::exception_ptr failure;
        // Waiting in start order keeps the results aligned with the keys, whichever broker answers
        // first. The loop goes on after a failure so that no work still uses the caller's captured
        // references when the exception leaves.
        for (auto& future : running) {
            try {
                results.append(future.get());
            } catch (...) {
                // First means first in key order, not in time. Later failures of the batch are
                // dropped, and the next batch is not started.
                if (!failure)
                    failure = std::current_exception();
            }
        }
        if (failure)
            std::rethrow_exception(failure);
    }
    return results;
}

} // namespace

class KafkaProtocolClient::Private
{
public:
    explicit Private(ProtocolConfig c)
        : config(std::move(c))
    { }

    // Read without the lock by several threads, so it must not change after construction.
    ProtocolConfig config;
    // Nothing sets this back to false, so a cancelled client stays cancelled.
    std::atomic<bool> cancelled { false };
    std::mutex mutex; // guards the members below
    // Declared before the connections, which receive a pointer to it, so that the map is destroyed
    // before the context.
    std::unique_ptr<TlsContext> tls;
    std::map<QString, std::shared_ptr<BrokerConnection>> connections; // by "host:port"
    // The brokers of the latest metadata response by id; empty until the first one.
    std::map<int, QPair<QString, int>> brokerAddresses;
    // Stays -1 until metadata names a controller.
    int controllerId = -1;

    void checkCancelled() const
    {
        if (cancelled.load())
            throw ProtocolException(Kind::Cancelled, QStringLiteral("The Kafka protocol client was cancelled"));
    }

    // The caller must hold the mutex, as connectionTo does; locking here as well would deadlock,
    // since std::mutex is not recursive. The context is built on first use and shared by all
    // connections; nullptr stands for a connection without TLS.
    const TlsContext* tlsContext()
    {
        if (!config.usesTls())
            return nullptr;
        if (!tls)
            tls = std::make_unique<TlsContext>(config);
        return tls.get();
    }

    std::shared_ptr<BrokerConnection> connectionTo(const QString& host, int port)
    {
        std::lock_guard lock(mutex);
        const QString key = host + QLatin1Char(':') + QString::number(port);
        auto it = connections.find(key);
        if (it == connections.end())
            it = connections
                     .emplace(key, std::make_shared<BrokerConnection>(config, tlsContext(), cancelled, host, port))
                     .first;
        // Shared ownership lets a running call keep its connection when close() empties the map.
        return it->second;
    }

    // A connection to any broker: an open one, else the bootstrap servers in turn.
    std::shared_ptr<BrokerConnection> anyConnection()
    {
        checkCancelled();
        // Brokers known from metadata come first, in ascending id order, followed by the bootstrap
        // servers not among them.
        QList<QPair<QString, int>> candidates;
        {
            // The addresses are copied and the lock released before the attempts below, since
            // connectionTo takes the same mutex.
            std::lock_guard lock(mutex);
            for (const auto& [id, address] : brokerAddresses)
                candidates.append(address);
        }
        // A malformed bootstrap entry throws here, before any broker is contacted.
        for (const QString& server : config.bootstrapServers) {
            const auto address = splitHostPort(server);
            if (!candidates.contains(address))
                candidates.append(address);
        }
        if (candidates.isEmpty())
            throw ProtocolException(Kind::Configuration, QStringLiteral("No bootstrap servers are configured"));
        std::optional<ProtocolException> lastError;
        for (const auto& [host, port] : candidates) {
            auto connection = connectionTo(host, port);
            try {
                // The result is not needed: the call shows that this broker can be used, and its
                // exception decides whether the next candidate gets a try.
                connection->versions();
                return connection;
            } catch (const ProtocolException& e) {
                // Authentication, TLS and configuration failures will not differ on another broker.
                if (e.kind() != Kind::Network && e.kind() != Kind::Timeout)
                    throw;
                log()->info("Cannot use broker {}:{}: {}", host, port, e.what());
                lastError = e;
            }
        }
        // There is at least one candidate, and each pass that neither returns nor throws sets
        // lastError, so it holds a value here.
        throw *lastError;
    }

    std::shared_ptr<BrokerConnection> brokerConnection(int brokerId)
    {
        // Uses the cached address when the id is known and refreshes metadata otherwise. The
        // address is copied under the lock because another thread's refresh may replace the map at
        // any time.
        checkCancelled();
        QPair<QString, int> address;
        bool known = false;
        {
            std::lock_guard lock(mutex);
            const auto it = brokerAddresses.find(brokerId);
            if (it != brokerAddresses.end()) {
                address = it->second;
                known = true;
            }
        }
        if (!known) {
            // The empty topic list keeps the response small, as only the brokers matter here. This
            // must run unlocked, because metadataFrom locks the mutex itself.
            refreshMetadata(QStringList());
            std::lock_guard lock(mutex);
            const auto it = brokerAddresses.find(brokerId);
            if (it == brokerAddresses.end())
                throw ProtocolException::fromErrorCode(KafkaErrorCode::BrokerNotAvailable,
                    QStringLiteral("the cluster has no broker with the id %1").arg(brokerId));
            address = it->second;
        }
        return connectionTo(address.first, address.second);
    }

    // The controller as metadata reports it, else any broker. In KRaft mode the
    // id is a broker that forwards to the controller quorum, and it may lack the
    // listener this client uses; then any other broker forwards as well.
    std::shared_ptr<BrokerConnection> controllerConnection()
    {
        std::optional<QPair<QString, int>> address;
        // The first pass tries the cached controller, the second refreshes metadata and looks
        // again. On a new client the id is -1 and the map empty, so the first pass finds nothing.
        // The lock is taken after the refresh and ends with each pass, as the refresh needs the
        // mutex too.
        for (int attempt = 0; attempt < 2 && !address; ++attempt) {
            if (attempt == 1)
                refreshMetadata(QStringList());
            std::lock_guard lock(mutex);
            const auto it = brokerAddresses.find(controllerId);
            if (it != brokerAddresses.end())
                address = it->second;
        }
        return address ? connectionTo(address->first, address->second) : anyConnection();
    }

    // The one place that updates the broker addresses and the controller id. Whatever topics were
    // asked for, the broker list of the response replaces the old one as a whole.
    ClusterMetadata metadataFrom(
        const std::shared_ptr<BrokerConnection>& connection, const std::optional<QStringList>& topics)
    {
        const qint16 version = connection->versionFor(ApiKey::Metadata);
        ClusterMetadata md = connection->call(ApiKey::Metadata, version,
            ProtocolMessages::encodeMetadataRequest(version, topics), &ProtocolMessages::decodeMetadataResponse);
        // Locked only after the response has arrived, so a slow broker does not block other
        // threads. Addresses and controller id change under the same lock, which keeps them from
        // the same response for controllerConnection.
        std::lock_guard lock(mutex);
        // Without clearing, brokers that left the cluster would still be found by id and tried by
        // anyConnection.
        brokerAddresses.clear();
        for (const Node& node : md.brokers)
            brokerAddresses[node.id] = { node.host, node.port };
        controllerId = md.controllerId;
        return md;
    }

    // A request for the controller; asked again once when the broker answers
    // NOT_CONTROLLER. Top-level errors of the response throw.
    template <typename Encode, typename Decode> auto controllerCall(ApiKey key, Encode encode, Decode decode)
    {
        for (int attempt = 0;; ++attempt) {
            // Connection, version and body are made anew in each pass, since the second may reach
            // another broker with other supported versions.
            auto connection = controllerConnection();
            const qint16 version = connection->versionFor(key);
            auto response = send(connection, key, version, encode(version), decode);
            // A second NOT_CONTROLLER falls through to the check below and is thrown, so at most
            // two requests of this kind are sent.
            if (response.errorCode == KafkaErrorCode::NotController && attempt == 0) {
                refreshMetadata(QStringList());
                continue;
            }
            // Only the error of the whole response is checked here; errors of single partitions
            // are left to the caller.
            if (response.errorCode != KafkaErrorCode::None)
                throw ProtocolException::fromErrorCode(response.errorCode, response.errorMessage.value_or(QString()));
            return response;
        }
    }

    ClusterMetadata refreshMetadata(const std::optional<QStringList>& topics)
    {
        return metadataFrom(anyConnection(), topics);
    }

    template <typename Decode>
    auto send(const std::shared_ptr<BrokerConnection>& connection, ApiKey key, qint16 version, const QByteArray& body,
        Decode decode)
    {
        // Checked before each request, so a call made of several requests stops between them once
        // cancelled.
        checkCancelled();
        return connection->call(key, version, body, decode);
    }
};

KafkaProtocolClient::KafkaProtocolClient(ProtocolConfig config)
    : d(std::make_unique<Private>(std::move(config)))
{ }

// Defined here because the unique_ptr needs the complete Private type to delete it, and the header
// only declares that type.
KafkaProtocolClient::~KafkaProtocolClient() = default;

const ProtocolConfig& KafkaProtocolClient::config() const
{
    return d->config;
}

void KafkaProtocolClient::cancel()
{
    d->cancelled.store(true);
}

// Forgets the connections but keeps the broker addresses and controller id, so later calls can go
// straight to known brokers. A call in progress still holds its own reference.
void KafkaProtocolClient::close()
{
    std::lock_guard lock(d->mutex);
    d->connections.clear();
}

ClusterMetadata KafkaProtocolClient::metadata(const std::optional<QStringList>& topics)
{
    return d->refreshMetadata(topics);
}

BrokerApiVersions KafkaProtocolClient::apiVersions(int brokerId)
{
    auto connection = brokerId < 0 ? d->anyConnection() : d->brokerConnection(brokerId);
    BrokerApiVersions versions = connection->versions();
    // The caller's id is recorded, so an answer from any broker carries the negative id that was
    // passed in.
    versions.brokerId = brokerId;
    return versions;
}

QList<BrokerApiVersions> KafkaProtocolClient::apiVersionsOfAllBrokers()
{
    const ClusterMetadata md = d->refreshMetadata(QStringList());
    QList<BrokerApiVersions> all;
    // Brokers are asked one after another, and the first failure ends the call without a partial
    // list.
    for (const Node& node : md.brokers)
        all.append(apiVersions(node.id));
    return all;
}

ClusterDescription KafkaProtocolClient::describeCluster(bool includeAuthorizedOperations)
{
    auto connection = d->anyConnection();
    ClusterDescription description;
    // Looks the range up directly, because a broker without this API is an expected case here: a
    // negative version selects the metadata fallback.
    const auto range = connection->versions().apis.value(static_cast<qint16>(ApiKey::DescribeCluster));
    const qint16 version = ApiKeys::negotiate(ApiKey::DescribeCluster, range);
    // With -1, or an id that is not among the nodes, the loop at the end leaves the controller of
    // the description as it was.
    int controllerId = -1;
    // The fallback uses the connection already chosen. Its answer also refreshes the shared broker
    // addresses, which the DescribeCluster branch does not do.
    if (version < 0) {
        // Brokers before 2.8 lack DescribeCluster; metadata tells the same without the operations.
        const ClusterMetadata md = d->metadataFrom(connection, QStringList());
        if (md.clusterId && !md.clusterId->isEmpty())
            description.clusterId = md.clusterId;
        description.nodes = md.brokers;
        controllerId = md.controllerId;
    } else {
        const auto response = d->send(connection, ApiKey::DescribeCluster, version,
            ProtocolMessages::encodeDescribeClusterRequest(version, includeAuthorizedOperations),
            &ProtocolMessages::decodeDescribeClusterResponse);
        if (response.errorCode != KafkaErrorCode::None)
            throw ProtocolException::fromErrorCode(response.errorCode, response.errorMessage.value_or(QString()));
        if (!response.clusterId.isEmpty())
            description.clusterId = response.clusterId;
        description.nodes = response.brokers;
        controllerId = response.controllerId;
        // The smallest qint32, -2147483648, is the protocol's mark for operations not supplied.
        // Decoding it as a bit set would read the mark as data.
        if (includeAuthorizedOperations && response.authorizedOperations != std::numeric_limits<qint32>::min())
            description.authorizedOperations = aclOperationsFromBits(response.authorizedOperations);
    }
    for (const Node& node : description.nodes) {
        if (node.id == controllerId)
            description.controller = node;
    }
    return description;
}

QMap<int, QList<LogDirDescription>> KafkaProtocolClient::describeLogDirs(const QList<int>& brokerIds)
{
    // Duplicates are dropped in order of first appearance, so {2, 1, 2} becomes {2, 1}. Each
    // broker then gets one request, as forEachBroker expects.
    QList<int> distinct;
    for (int brokerId : brokerIds) {
        if (!distinct.contains(brokerId))
            distinct.append(brokerId);
    }
    if (distinct.isEmpty())
        return {};
    // Runs on worker threads. It reaches shared state only through brokerConnection and send,
    // which lock or use the atomic flag as needed.
    const auto perBroker = forEachBroker(distinct, [this](int brokerId) {
        auto connection = d->brokerConnection(brokerId);
        const qint16 version = connection->versionFor(ApiKey::DescribeLogDirs);
        const auto response = d->send(connection, ApiKey::DescribeLogDirs, version,
            ProtocolMessages::encodeDescribeLogDirsRequest(version), &ProtocolMessages::decodeDescribeLogDirsResponse);
        // This is the error of the whole request; an error of a single directory stays in its
        // LogDirDescription.
        if (response.errorCode != KafkaErrorCode::None)
            throw ProtocolException::fromErrorCode(
                response.errorCode, QStringLiteral("log directories of broker %1").arg(brokerId));
        return response.logDirs;
    });
    QMap<int, QList<LogDirDescription>> result;
    // Results come back in key order, so index i names the same broker in both lists.
    for (qsizetype i = 0; i < distinct.size(); ++i)
        result.insert(distinct[i], perBroker[i]);
    return result;
}

void KafkaProtocolClient::incrementalAlterConfigs(const QList<ConfigResourceAlteration>& alterations, bool validateOnly)
{
    // Group the resources by the broker that must receive them (-1: any).
    QMap<int, QList<ConfigResourceAlteration>> byBroker;
    // Broker "1", topic "t" and the default broker (empty name) give two groups: 1 with the first,
    // -1 with the other two.
    for (const ConfigResourceAlteration& alteration : alterations)
        byBroker[brokerOf(alteration.resource).value_or(-1)].append(alteration);
    // Groups go out one by one in ascending key order, -1 first. A failure leaves the later groups
    // unsent but does not take back the earlier ones.
    for (auto it = byBroker.cbegin(); it != byBroker.cend(); ++it) {
        auto connection = it.key() < 0 ? d->anyConnection() : d->brokerConnection(it.key());
        const qint16 version = connection->versionFor(ApiKey::IncrementalAlterConfigs);
        const auto results = d->send(connection, ApiKey::IncrementalAlterConfigs, version,
            ProtocolMessages::encodeIncrementalAlterConfigsRequest(version, it.value(), validateOnly),
            &ProtocolMessages::decodeIncrementalAlterConfigsResponse);
        for (const auto& result : results) {
            if (result.errorCode != KafkaErrorCode::None) {
                throw ProtocolException::fromErrorCode(
                    result.errorCode, withMessage(result.resource.name, result.errorMessage));
            }
        }
    }
}

QList<ConfigResourceDescription> KafkaProtocolClient::describeConfigs(
    const QList<ConfigResource>& resources, bool includeSynonyms, bool includeDocumentation)
{
    QMap<int, QList<ConfigResource>> byBroker;
    for (const ConfigResource& resource : resources)
        byBroker[brokerOf(resource).value_or(-1)].append(resource);
    // The descriptions are collected by ascending broker key, not in the order of the resources
    // passed in, so callers must match them by resource.
    QList<ConfigResourceDescription> all;
    for (auto it = byBroker.cbegin(); it != byBroker.cend(); ++it) {
        auto connection = it.key() < 0 ? d->anyConnection() : d->brokerConnection(it.key());
        const qint16 version = connection->versionFor(ApiKey::DescribeConfigs);
        all += d->send(connection, ApiKey::DescribeConfigs, version,
            ProtocolMessages::encodeDescribeConfigsRequest(version, it.value(), includeSynonyms, includeDocumentation),
            &ProtocolMessages::decodeDescribeConfigsResponse);
    }
    return all;
}

void KafkaProtocolClient::alterPartitionReassignments(
    const QMap<TopicPartition, std::optional<QList<int>>>& reassignments)
{
    // Nothing to change, so no broker is contacted.
    if (reassignments.isEmpty())
        return;
    const auto timeoutMs = static_cast<qint32>(d->config.requestTimeout.count());
    // The encoder is passed as a function because the version is known only once the controller's
    // connection is chosen, and a repeat after NOT_CONTROLLER may need another one.
    const auto response = d->controllerCall(
        ApiKey::AlterPartitionReassignments,
        [&](qint16 version) {
            return ProtocolMessages::encodeAlterPartitionReassignmentsRequest(version, timeoutMs, reassignments);
        },
        &ProtocolMessages::decodeAlterPartitionReassignmentsResponse);
    // The response can succeed as a whole and still refuse single partitions. Throwing on the
    // first does not undo the partitions that were accepted.
    for (const auto& partition : response.partitions) {
        if (partition.errorCode != KafkaErrorCode::None) {
            throw ProtocolException::fromErrorCode(
                partition.errorCode, withMessage(partition.partition.toString(), partition.errorMessage));
        }
    }
}

QMap<TopicPartition, PartitionReassignment> KafkaProtocolClient::listPartitionReassignments(
    const std::optional<QList<TopicPartition>>& partitions)
{
    const auto timeoutMs = static_cast<qint32>(d->config.requestTimeout.count());
    return d
        ->controllerCall(
            ApiKey::ListPartitionReassignments,
            [&](qint16 version) {
                return ProtocolMessages::encodeListPartitionReassignmentsRequest(version, timeoutMs, partitions);
            },
            &ProtocolMessages::decodeListPartitionReassignmentsResponse)
        .reassignments;
}

// Groups the partitions by leader, asks the leaders in parallel and repeats once for partitions
// whose leader changed meanwhile. Each target ends up with one entry in the results, but a failure
// of a whole request throws and discards the answers already collected.
QMap<TopicPartition, ListOffsetsResult> KafkaProtocolClient::listOffsets(
    const QMap<TopicPartition, qint64>& targets, IsolationLevel isolation)
{
    QMap<TopicPartition, ListOffsetsResult> results;
    QMap<TopicPartition, qint64> pending = targets;
    // The second round covers only what the first left in pending, with fresh metadata for just
    // those topics.
    for (int attempt = 0; attempt < 2 && !pending.isEmpty(); ++attempt) {
        QStringList topics;
        for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
            if (!topics.contains(it.key().topic))
                topics.append(it.key().topic);
        }
        const ClusterMetadata md = d->refreshMetadata(topics);
        QHash<TopicPartition, int> leaders;
        QHash<QString, qint16> topicErrors;
        for (const TopicMetadata& topic : md.topics) {
            topicErrors.insert(topic.name, topic.errorCode);
            for (const PartitionMetadata& partition : topic.partitions)
                leaders.insert(TopicPartition { topic.name, partition.partition }, partition.leader);
        }
        QMap<int, QMap<TopicPartition, qint64>> byLeader;
        for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
            // A topic missing from the metadata response counts as unknown.
            const qint16 topicError = topicErrors.value(it.key().topic, KafkaErrorCode::UnknownTopicOrPartition);
            const auto leader = leaders.constFind(it.key());
            // LEADER_NOT_AVAILABLE on the topic is let through, because some of its partitions may
            // still have a leader; the tests below decide for each partition.
            if (topicError != KafkaErrorCode::None && topicError != KafkaErrorCode::LeaderNotAvailable)
                results.insert(it.key(), ListOffsetsResult { topicError, -1, -1, -1 });
            else if (leader == leaders.cend())
                results.insert(it.key(), ListOffsetsResult { KafkaErrorCode::UnknownTopicOrPartition, -1, -1, -1 });
            else if (*leader < 0)
                results.insert(it.key(), ListOffsetsResult { KafkaErrorCode::LeaderNotAvailable, -1, -1, -1 });
            else
                byLeader[*leader].insert(it.key(), it.value());
        }
        // By now each pending partition has a result or a place in byLeader. Only leader errors
        // put entries back.
        pending.clear();
        const QList<int> leaderIds = byLeader.keys();
        if (leaderIds.isEmpty())
            break;
        // The workers read this map at the same time through a const reference. It stays unchanged
        // until forEachBroker has waited for all of them, even when one fails.
        const QMap<int, QMap<TopicPartition, qint64>>& plan = byLeader;
        const auto answered = forEachBroker(leaderIds, [this, &plan, isolation](int leader) {
            auto connection = d->brokerConnection(leader);
            const qint16 version = connection->versionFor(ApiKey::ListOffsets);
            return d->send(connection, ApiKey::ListOffsets, version,
                ProtocolMessages::encodeListOffsetsRequest(version, plan.value(leader), isolation),
                &ProtocolMessages::decodeListOffsetsResponse);
        });
        for (qsizetype i = 0; i < leaderIds.size(); ++i) {
            const QMap<TopicPartition, qint64> asks = plan.value(leaderIds[i]);
            const QMap<TopicPartition, ListOffsetsResult>& answers = answered[i];
            for (auto asked = asks.cbegin(); asked != asks.cend(); ++asked) {
                const auto answer = answers.constFind(asked.key());
                // A partition the leader left out of its answer still gets an entry, so the caller
                // finds each one it asked for.
                if (answer == answers.cend()) {
                    results.insert(asked.key(), ListOffsetsResult { KafkaErrorCode::UnknownServerError, -1, -1, -1 });
                } else if (isLeaderError(answer->errorCode) && attempt == 0) {
                    // Leadership moved; ask the new leader once.
                    pending.insert(asked.key(), asked.value());
                } else {
                    // Success and final errors both land here, including a leader error in the
                    // second round.
                    results.insert(asked.key(), *answer);
                }
            }
        }
    }
    return results;
}

} // namespace orvanta::kafka::protocol
