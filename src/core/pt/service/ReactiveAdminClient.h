#pragma once

#include "kafka/model/ClusterDescription.h"
#include "kafka/model/ConfigEntry.h"
#include "kafka/model/ConsumerGroupDescription.h"
#include "kafka/model/ConsumerGroupListing.h"
#include "kafka/model/LogDirInfo.h"
#include "kafka/model/OffsetSpec.h"
#include "kafka/model/TopicDescription.h"
#include "kafka/model/TopicPartition.h"
#include "kafka/rdkafka/Futures.h"
#include "kafka/rdkafka/KafkaAdminHandle.h"
#include "pt/service/SupportedFeature.h"

#include <QtCore/QFuture>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace orvanta::pt::service {

// The facts of a cluster that decide which requests it accepts.
struct ConfigRelatedInfo
{
    QString version;
    QSet<SupportedFeature> features;
    bool topicDeletionIsAllowed = true;

    friend bool operator==(const ConfigRelatedInfo&, const ConfigRelatedInfo&) = default;
    QString toString() const;

    // Reads version and deletion flag from a broker's configuration entries.
    static ConfigRelatedInfo fromBrokerConfig(const QList<model::kafka::ConfigEntry>& entries);
};

// A new partition count of a topic, optionally with the replicas of each new partition.
struct NewPartitions
{
    int totalCount = 0;
    QList<QList<int>> newAssignments;
};

// Committed offsets: group id -> partition -> offset. A pair without a
// committed offset has no cell; a group without any has no row.
using GroupOffsetsTable = QHash<QString, QHash<model::kafka::TopicPartition, qint64>>;

// The per-cluster wrapper over one Kafka admin client: every result is a
// future finished on the parallel pool; large key sets go out in chunks; the
// cluster facts (version, features, topic deletion) come from a probe made at
// creation. Operations that librdkafka 2.0.2 lacks (describe cluster with
// authorized operations, log directories, metadata with internal flags, list
// offsets, incremental configuration changes, reassignments) go through the
// protocol client with the same settings.
class ReactiveAdminClient : public std::enable_shared_from_this<ReactiveAdminClient>
{
public:
    using ClusterDescription = model::kafka::ClusterDescription;
    using Node = model::kafka::Node;
    using TopicPartition = model::kafka::TopicPartition;
    using TopicDescription = model::kafka::TopicDescription;
    using ConfigEntry = model::kafka::ConfigEntry;
    using OffsetSpec = model::kafka::OffsetSpec;
    using Handle = orvanta::kafka::rdkafka::KafkaAdminHandle;
    using Futures = orvanta::kafka::rdkafka::Futures;

    static constexpr int TOPICS_PER_REQUEST = 200;
    static constexpr int GROUPS_PER_REQUEST = 25;
    static constexpr int GROUP_REQUESTS_IN_FLIGHT = 4;
    static constexpr std::chrono::seconds FACTS_CACHE_TIME { 3600 };

    // Probes the cluster (describe, the configuration of the controller or
    // first broker, the features); fails when the cluster cannot be described.
    static QFuture<std::shared_ptr<ReactiveAdminClient>> create(std::shared_ptr<Handle> handle);

    ~ReactiveAdminClient();
    void close();

    Handle& adminClient() const { return *m_handle; }
    const std::shared_ptr<Handle>& adminClientHandle() const { return m_handle; }

    QSet<SupportedFeature> getClusterFeatures() const;
    bool isTopicDeletionEnabled() const;
    QString getVersion() const;
    ConfigRelatedInfo configRelatedInfo() const;

    QFuture<ClusterDescription> describeCluster();
    // With a controller: the cached facts (read again at most once an hour)
    // become the current ones. Without: nothing happens.
    QFuture<void> updateInternalStats(const std::optional<Node>& controller);

    // --- shared mechanisms ---

    // Keys whose future failed with one of the listed error codes, or that
    // gave no value, are left out; any other failure fails the whole.
    template <typename K, typename V>
    static QFuture<QHash<K, V>> toMonoWithExceptionFilter(
        const QList<std::pair<K, QFuture<std::optional<V>>>>& futures, const QSet<rd_kafka_resp_err_t>& absorbed);

    // Cuts the items into chunks and merges the chunk results. Sequential: one
    // chunk after another; concurrent: up to `concurrency` at once. No items:
    // one call with none.
    template <typename T, typename R>
    static QFuture<R> partitionCalls(const QList<T>& items, int chunkSize,
        const std::function<QFuture<R>(const QList<T>&)>& call, const std::function<R(const R&, const R&)>& merge);
    template <typename T, typename R>
    static QFuture<R> partitionCalls(const QList<T>& items, int chunkSize, int concurrency,
        const std::function<QFuture<R>(const QList<T>&)>& call, const std::function<R(const R&, const R&)>& merge);

    template <typename M> static std::function<M(const M&, const M&)> mapMerger()
    {
        return [](const M& first, const M& second) {
            M merged = first;
            for (auto it = second.cbegin(); it != second.cend(); ++it)
                merged.insert(it.key(), it.value());
            return merged;
        };
    }

    static QFuture<ClusterDescription> describeClusterImpl(
        const std::shared_ptr<Handle>& handle, const QSet<SupportedFeature>& features);
    static QFuture<bool> isAuthorizedSecurityEnabled(Handle& handle);
    static QFuture<QSet<SupportedFeature>> forVersion(Handle& handle, const QString& version);

    // --- broker configurations and log directories ---

    // A cluster that refuses the request (not supported, not authorized)
    // gives an empty result with a log line. Other failures (time-outs, lost
    // connections) give an empty result too unless `failOnError` is set; then
    // they fail, so a view can tell a failed read from an empty answer.
    // Broker id -> the broker's entries (no synonyms, no documentation).
    static QFuture<QHash<int, QList<ConfigEntry>>> loadBrokersConfig(
        Handle& handle, const QList<int>& brokerIds, bool failOnError = false);
    QFuture<model::kafka::LogDirsDescription> describeLogDirs(const QList<int>& brokerIds, bool failOnError = false);

    // --- topics ---

    QFuture<QSet<QString>> listTopics(bool listInternal);
    QFuture<QHash<QString, TopicDescription>> describeTopics();
    QFuture<QHash<QString, TopicDescription>> describeTopics(const QList<QString>& names);
    QFuture<std::optional<TopicDescription>> describeTopic(const QString& name);
    QFuture<QHash<QString, TopicDescription>> describeTopicsImpl(const QList<QString>& names);
    QFuture<QHash<QString, QList<ConfigEntry>>> getTopicsConfig();
    QFuture<QHash<QString, QList<ConfigEntry>>> getTopicsConfig(const QList<QString>& names, bool includeDoc);
    QFuture<QHash<QString, QList<ConfigEntry>>> getTopicsConfigImpl(const QList<QString>& names, bool includeDoc);
    QFuture<void> createTopic(const QString& name, int numPartitions, std::optional<int> replicationFactor,
        const QMap<QString, QString>& configs);
    QFuture<void> updateTopicConfig(const QString& name, const QMap<QString, std::optional<QString>>& changes);
    QFuture<void> incrementalAlterConfig(const QString& name, const QList<ConfigEntry>& currentConfigs,
        const QMap<QString, std::optional<QString>>& changes);
    QFuture<void> alterConfig(const QString& name, const QMap<QString, std::optional<QString>>& changes);
    QFuture<void> createPartitions(const QMap<QString, NewPartitions>& partitions);
    QFuture<void> alterPartitionReassignments(const QMap<TopicPartition, std::optional<QList<int>>>& reassignments);
    QFuture<void> deleteTopic(const QString& name);
    QFuture<void> deleteRecords(const QMap<TopicPartition, qint64>& offsets);

    // The operations of an incremental change: DELETE every topic-level entry
    // missing from the changes, then SET every change with a value and DELETE
    // every change without one (back to the default).
    struct AlterOperation
    {
        enum class Type { SET, DELETE } type = Type::SET;
        QString name;
        std::optional<QString> value;
        friend bool operator==(const AlterOperation&, const AlterOperation&) = default;
    };
    static QList<AlterOperation> incrementalOperations(
        const QList<ConfigEntry>& currentConfigs, const QMap<QString, std::optional<QString>>& changes);

    // --- offsets and consumer groups ---

    // Empty when the topic does not exist.
    QFuture<std::optional<QHash<TopicPartition, qint64>>> listTopicOffsets(
        const QString& topic, OffsetSpec offsetKind, bool failOnMissingLeader);
    QFuture<QHash<TopicPartition, qint64>> listOffsets(
        const QList<TopicDescription>& descriptions, OffsetSpec offsetKind);
    QFuture<QHash<TopicPartition, qint64>> listOffsets(
        const QList<TopicPartition>& partitions, OffsetSpec offsetKind, bool failOnMissingLeader);
    QFuture<QHash<TopicPartition, qint64>> listOffsetsUnsafe(
        const QList<TopicPartition>& partitions, OffsetSpec offsetKind);
    QFuture<QSet<TopicPartition>> filterPartitionsWithLeaderCheck(
        const QList<TopicPartition>& partitions, bool failOnMissingLeader);
    // Throws ValidationException "Topic partition %s has no leader" with the flag on.
    static QSet<TopicPartition> filterPartitionsWithLeaderCheck(const QList<TopicDescription>& descriptions,
        const std::function<bool(const TopicPartition&)>& filter, bool failOnMissingLeader);

    // A broker whose group coordinator is still loading answers the listing
    // with an error: the listing is asked for again, as other group requests are.
    QFuture<QList<model::kafka::ConsumerGroupListing>> listConsumerGroups();
    static QFuture<QList<model::kafka::ConsumerGroupListing>> listConsumerGroups(const std::shared_ptr<Handle>& handle);
    QFuture<QList<QString>> listConsumerGroupNames();
    QFuture<QHash<QString, model::kafka::ConsumerGroupDescription>> describeConsumerGroups(const QList<QString>& ids);
    QFuture<GroupOffsetsTable> listConsumerGroupOffsets(
        const QList<QString>& groups, const std::optional<QList<TopicPartition>>& partitions);
    QFuture<void> alterConsumerGroupOffsets(const QString& group, const QMap<TopicPartition, qint64>& offsets);
    QFuture<void> deleteConsumerGroups(const QList<QString>& ids);

private:
    struct CachedFacts;

    ReactiveAdminClient(std::shared_ptr<Handle> handle, std::shared_ptr<CachedFacts> facts, ConfigRelatedInfo info);

    // The cluster facts, probed at most once per FACTS_CACHE_TIME.
    static QFuture<ConfigRelatedInfo> extract(const std::shared_ptr<Handle>& handle);

    std::shared_ptr<Handle> m_handle;
    std::shared_ptr<CachedFacts> m_facts;
    mutable std::mutex m_infoMutex;
    ConfigRelatedInfo m_configRelatedInfo;
};

// ---- templates ----

template <typename K, typename V>
QFuture<QHash<K, V>> ReactiveAdminClient::toMonoWithExceptionFilter(
    const QList<std::pair<K, QFuture<std::optional<V>>>>& futures, const QSet<rd_kafka_resp_err_t>& absorbed)
{
    if (futures.isEmpty())
        return Futures::ready(QHash<K, V>());
    QList<QFuture<std::optional<std::pair<K, V>>>> entries;
    for (const auto& [key, future] : futures) {
        entries.append(Futures::recover(Futures::map(future,
                                            [key](const std::optional<V>& value) -> std::optional<std::pair<K, V>> {
                                                if (!value)
                                                    return std::nullopt;
                                                return std::make_pair(key, *value);
                                            }),
            [absorbed](std::exception_ptr failure) -> std::optional<std::pair<K, V>> {
                try {
                    std::rethrow_exception(failure);
                } catch (const orvanta::kafka::rdkafka::KafkaException& kafka) {
                    if (absorbed.contains(kafka.code()))
                        return std::nullopt;
                    throw;
                }
            }));
    }
    return Futures::map(Futures::all(entries), [](const QList<std::optional<std::pair<K, V>>>& pairs) {
        QHash<K, V> result;
        for (const auto& pair : pairs) {
            if (pair)
                result.insert(pair->first, pair->second);
        }
        return result;
    });
}

template <typename T, typename R>
QFuture<R> ReactiveAdminClient::partitionCalls(const QList<T>& items, int chunkSize,
    const std::function<QFuture<R>(const QList<T>&)>& call, const std::function<R(const R&, const R&)>& merge)
{
    return partitionCalls<T, R>(items, chunkSize, 1, call, merge);
}

template <typename T, typename R>
QFuture<R> ReactiveAdminClient::partitionCalls(const QList<T>& items, int chunkSize, int concurrency,
    const std::function<QFuture<R>(const QList<T>&)>& call, const std::function<R(const R&, const R&)>& merge)
{
    if (items.isEmpty())
        return call(items);
    struct State
    {
        // Recursive: a chunk that finishes at once continues inside the launcher.
        std::recursive_mutex mutex;
        QList<QList<T>> chunks;
        qsizetype next = 0;
        qsizetype running = 0;
        std::optional<R> merged;
        bool finished = false;
        QPromise<R> promise;
        std::function<QFuture<R>(const QList<T>&)> call;
        std::function<R(const R&, const R&)> merge;
    };
    auto state = std::make_shared<State>();
    for (qsizetype i = 0; i < items.size(); i += chunkSize)
        state->chunks.append(items.mid(i, chunkSize));
    state->call = call;
    state->merge = merge;
    state->promise.start();
    QFuture<R> result = state->promise.future();

    // Starts chunks while fewer than `concurrency` run; called under the lock.
    auto launch = std::make_shared<std::function<void()>>();
    *launch = [state, concurrency, weakLaunch = std::weak_ptr<std::function<void()>>(launch)] {
        while (!state->finished && state->running < concurrency && state->next < state->chunks.size()) {
            const QList<T> chunk = state->chunks.at(state->next++);
            ++state->running;
            QFuture<R> future;
            try {
                future = state->call(chunk);
            } catch (...) {
                future = Futures::failed<R>(std::current_exception());
            }
            auto strongLaunch = weakLaunch.lock();
            future.then(QtFuture::Launch::Sync, [state, strongLaunch](QFuture<R> done) {
                std::exception_ptr failure;
                std::optional<R> value;
                try {
                    value = Futures::take(done);
                } catch (...) {
                    failure = std::current_exception();
                }
                std::lock_guard<std::recursive_mutex> lock(state->mutex);
                --state->running;
                if (state->finished)
                    return;
                if (failure) {
                    state->finished = true;
                    state->promise.setException(failure);
                    state->promise.finish();
                    return;
                }
                state->merged = state->merged ? state->merge(*state->merged, *value) : std::move(*value);
                if (state->running == 0 && state->next == state->chunks.size()) {
                    state->finished = true;
                    state->promise.addResult(std::move(*state->merged));
                    state->promise.finish();
                    return;
                }
                (*strongLaunch)();
            });
        }
    };
    {
        std::lock_guard<std::recursive_mutex> lock(state->mutex);
        (*launch)();
    }
    // The launcher lives as long as a chunk call holds it.
    return result;
}

} // namespace orvanta::pt::service
