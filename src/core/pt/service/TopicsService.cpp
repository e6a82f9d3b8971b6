/*
 * Lists, creates, changes, deletes and re-creates topics through the cluster's admin client, as
 * chains of futures. loadTopics is the centre: it reads topics from the brokers, merges them into
 * the statistics cache and builds the result, and the operations that change a topic and return it
 * reload through it. The cache must already hold a snapshot of the cluster, since merging into an
 * unknown one throws. Where a change takes time to show, the step is repeated after a pause, with
 * the attempt number passed from call to call. Problems found before the chain starts are reported
 * as a failed future too.
 */
#include "pt/service/TopicsService.h"

#include "common/concurrent/ScheduledExecutor.h"
#include "common/logging/Logger.h"
#include "common/util/ToMap.h"
#include "kafka/rdkafka/Futures.h"
#include "kafka/rdkafka/KafkaException.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/ClusterFeature.h"
#include "model/dto/InternalPartitionsOffsets.h"
#include "model/dto/Statistics.h"
#include "model/exception/TopicMetadataException.h"
#include "model/exception/TopicNotFoundException.h"
#include "model/exception/TopicRecreationException.h"
#include "model/exception/ValidationException.h"
#include "pt/service/AdminClientService.h"
#include "pt/service/ReactiveAdminClient.h"
#include "pt/service/StatisticsCache.h"

#include <QtCore/QStringList>
#include <algorithm>

namespace orvanta::pt::service {

namespace kafka = model::kafka;
using model::InternalTopic;
using orvanta::kafka::rdkafka::Futures;
using orvanta::kafka::rdkafka::KafkaException;

namespace {

const QString TOPIC_NOT_FOUND = QStringLiteral("Topic not found");

// Passes the value on; on failure the next outcome comes from fn(failure).
template <typename T, typename F> QFuture<T> recoverWith(QFuture<T> future, F fn)
{
    // Shared, because QPromise cannot be copied and both the first continuation and the one on the
    // replacement future complete it.
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    QFuture<T> result = promise->future();
    // Taking the finished future instead of its value makes the continuation run on failure too.
    // Sync runs it on the thread that finishes the future, or at once if it has already finished.
    future.then(QtFuture::Launch::Sync, [promise, fn = std::move(fn)](QFuture<T> finished) mutable {
        QFuture<T> next;
        try {
            if constexpr (std::is_void_v<T>) {
                Futures::take(finished);
                promise->finish();
            } else {
                promise->addResult(Futures::take(finished));
                promise->finish();
            }
            return;
        } catch (...) {
            // fn may itself throw, which is how callers replace or pass on a failure: createTopic
            // throws a wrapping exception, loadAfterCreation rethrows the one it was given.
            try {
                next = fn(std::current_exception());
            } catch (...) {
                promise->setException(std::current_exception());
                promise->finish();
                return;
            }
        }
        // The outcome of this future is final: a failure in it is not handed to fn again, so
        // callers that retry start a new chain inside fn.
        next.then(QtFuture::Launch::Sync, [promise](QFuture<T> inner) {
            try {
                if constexpr (std::is_void_v<T>)
                    Futures::take(inner);
                else
                    promise->addResult(Futures::take(inner));
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
    });
    return result;
}

template <typename E> bool failedWith(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const E&) {
        return true;
    } catch (...) {
        return false;
    }
}

bool isTopicExists(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const KafkaException& kafkaFailure) {
        // To createAgain, an existing topic means that the deletion is still under way; any other
        // code or exception type ends its retries.
        return kafkaFailure.code() == RD_KAFKA_RESP_ERR_TOPIC_ALREADY_EXISTS;
    } catch (...) {
        return false;
    }
}

// Right after a topic is made, its partitions may still be electing their
// leaders: reads of it fail for a moment with these codes.
bool isLeadershipSettling(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const KafkaException& kafkaFailure) {
        switch (kafkaFailure.code()) {
        case RD_KAFKA_RESP_ERR_NOT_LEADER_FOR_PARTITION:
        case RD_KAFKA_RESP_ERR_LEADER_NOT_AVAILABLE:
        case RD_KAFKA_RESP_ERR_REPLICA_NOT_AVAILABLE:
        // A broker that has not heard of the new topic yet answers with this code, so it counts as
        // a passing state too.
        case RD_KAFKA_RESP_ERR_UNKNOWN_TOPIC_OR_PART:
            return true;
        default:
            return false;
        }
    } catch (...) {
        return false;
    }
}

QString messageOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const common::exception::CausedException& caused) {
        return caused.message();
    } catch (const std::exception& other) {
        return QString::fromUtf8(other.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

template <typename T, typename F> QFuture<T> attempt(F fn)
{
    // Turns an exception thrown while the call is being made into a failed future, so callers have
    // one kind of failure to handle.
    try {
        return fn();
    } catch (...) {
        return Futures::failed<T>(std::current_exception());
    }
}

using ::orvanta::common::util::toMap;

} // namespace

TopicsService::TopicsService(AdminClientService& adminClientService, StatisticsCache& statisticsCache)
    : TopicsService(adminClientService, statisticsCache, Settings())
{ }

// Both services are held by reference and continuations capture `this`, so all three must live
// until the last started future has finished.
TopicsService::TopicsService(
    AdminClientService& adminClientService, StatisticsCache& statisticsCache, Settings settings)
    : m_adminClientService(adminClientService)
    , m_statisticsCache(statisticsCache)
    , m_settings(std::move(settings))
{ }

QFuture<std::shared_ptr<ReactiveAdminClient>> TopicsService::client(const ClusterContext& cluster)
{
    // Steps fetch the client anew instead of keeping one, so a long chain such as a re-creation
    // works with whichever client the service gives at that moment.
    return attempt<std::shared_ptr<ReactiveAdminClient>>([&] { return m_adminClientService.get(cluster); });
}

QFuture<void> TopicsService::delay(int millis)
{
    // One timer thread, made on first use, serves all instances, so a waiting operation blocks no
    // thread of its own. A negative pause counts as 0.
    static common::concurrent::ScheduledExecutor timer(1, QStringLiteral("orvanta-topics-timer"));
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> result = promise->future();
    timer.schedule(std::chrono::milliseconds(std::max(0, millis)), [promise] { promise->finish(); });
    return result;
}

// ---------------------------------------------------------------- listing

QFuture<QList<InternalTopic>> TopicsService::getTopicsForPagination(const ClusterContext& cluster)
{
    // Only the names are read live; descriptions, configs and log directories come from the
    // snapshot. With a and b in the snapshot and b and c on the cluster, only b is returned: a is
    // gone, and c is missing until it is merged into the cache.
    model::Statistics statistics = model::Statistics::empty();
    try {
        statistics = m_statisticsCache.get(cluster);
    } catch (...) {
        return Futures::failed<QList<InternalTopic>>(std::current_exception());
    }
    const QString prefix = m_settings.internalTopicPrefix;
    return Futures::flatMap(client(cluster), [statistics, prefix](const std::shared_ptr<ReactiveAdminClient>& admin) {
        return Futures::map(admin->listTopics(true), [statistics, prefix](const QSet<QString>& existing) {
            QList<InternalTopic> topics;
            const auto& descriptions = statistics.getTopicDescriptions();
            for (auto it = descriptions.cbegin(); it != descriptions.cend(); ++it) {
                if (!existing.contains(it.key()))
                    continue;
                // Offsets are not loaded for a listing, hence the empty table. The result is
                // ordered by topic name, because the snapshot's map is sorted by key.
                topics.append(InternalTopic::from(it.value(), statistics.getTopicConfigs().value(it.key()),
                    model::InternalPartitionsOffsets(), statistics.getLogDirInfo(), prefix));
            }
            return topics;
        });
    });
}

QFuture<QStringList> TopicsService::listTopicNames(const ClusterContext& cluster)
{
    return Futures::flatMap(client(cluster), [](const std::shared_ptr<ReactiveAdminClient>& admin) {
        return Futures::map(admin->listTopics(true), [](const QSet<QString>& existing) {
            QStringList names(existing.cbegin(), existing.cend());
            // QSet has no fixed order. The comparison is by code unit, so "Zeta" comes before
            // "alpha".
            std::sort(names.begin(), names.end());
            return names;
        });
    });
}

// Asks for descriptions and configs side by side, merges both into the cache, then asks for the
// earliest and latest offsets side by side and assembles the topics. An empty input finishes at
// once and needs no client. A name the brokers did not describe is skipped, not reported.
QFuture<QList<InternalTopic>> TopicsService::loadTopics(const ClusterContext& cluster, const QList<QString>& names)
{
    if (names.isEmpty())
        return Futures::ready(QList<InternalTopic>());
    using Descriptions = QHash<QString, kafka::TopicDescription>;
    using Configs = QHash<QString, QList<kafka::ConfigEntry>>;
    StatisticsCache* cache = &m_statisticsCache;
    const QString prefix = m_settings.internalTopicPrefix;
    return Futures::flatMap(client(cluster), [=](const std::shared_ptr<ReactiveAdminClient>& admin) {
        QFuture<Descriptions> descriptions = ReactiveAdminClient::partitionCalls<QString, Descriptions>(
            names, TOPICS_PER_DESCRIBE,
            [admin](const QList<QString>& chunk) { return admin->describeTopicsImpl(chunk); },
            ReactiveAdminClient::mapMerger<Descriptions>());
        QFuture<Configs> configs = admin->getTopicsConfig(names, false);
        return Futures::flatMap(descriptions, [=](const Descriptions& described) {
            return Futures::flatMap(configs, [=](const Configs& entries) {
                // Comes before the offsets are asked for, so the cache has the fresh topics even
                // if the offsets fail. It throws when the cluster has no snapshot, and the load
                // fails with it.
                cache->update(cluster, toMap(described), toMap(entries));
                QList<kafka::TopicDescription> list = described.values();
                QFuture<QHash<TopicPartition, qint64>> earliest
                    = admin->listOffsets(list, kafka::OffsetSpec::earliest());
                QFuture<QHash<TopicPartition, qint64>> latest = admin->listOffsets(list, kafka::OffsetSpec::latest());
                return Futures::flatMap(earliest, [=](const QHash<TopicPartition, qint64>& first) {
                    return Futures::map(latest, [=](const QHash<TopicPartition, qint64>& last) {
                        QMap<TopicPartition, model::InternalPartitionsOffsets::Offsets> table;
                        for (auto it = first.cbegin(); it != first.cend(); ++it) {
                            // A partition needs both ends. With earliest {p0: 5, p1: 0} and latest
                            // {p0: 9}, the table holds only p0 with 5 and 9.
                            if (last.contains(it.key()))
                                table.insert(it.key(), { it.value(), last.value(it.key()) });
                        }
                        const model::InternalPartitionsOffsets offsets(table);
                        // The log directory figures are not asked for again here; they are as old
                        // as the stored snapshot.
                        const model::InternalLogDirStats logDirs = cache->get(cluster).getLogDirInfo();
                        QList<InternalTopic> topics;
                        // Walks the names rather than the hash, whose order is arbitrary, to keep
                        // the caller's order.
                        for (const QString& name : names) {
                            auto found = described.constFind(name);
                            if (found == described.cend())
                                continue;
                            topics.append(InternalTopic::from(*found, entries.value(name), offsets, logDirs, prefix));
                        }
                        return topics;
                    });
                });
            });
        });
    });
}

QFuture<InternalTopic> TopicsService::loadTopic(const ClusterContext& cluster, const QString& name)
{
    return Futures::map(loadTopics(cluster, { name }), [](const QList<InternalTopic>& topics) {
        // loadAfterCreation recognises a topic that is not visible yet by this exception type, so
        // another type would end its retries.
        if (topics.isEmpty())
            throw exception::TopicNotFoundException(TOPIC_NOT_FOUND);
        return topics.first();
    });
}

QFuture<QList<kafka::ConfigEntry>> TopicsService::getTopicConfigs(const ClusterContext& cluster, const QString& name)
{
    return Futures::flatMap(client(cluster), [name](const std::shared_ptr<ReactiveAdminClient>& admin) {
        // The description is asked for first so that a missing topic fails with
        // TopicNotFoundException and is not mistaken for one without settings.
        return Futures::flatMap(
            admin->describeTopic(name), [admin, name](const std::optional<kafka::TopicDescription>& description) {
                if (!description)
                    throw exception::TopicNotFoundException(TOPIC_NOT_FOUND);
                return Futures::map(admin->getTopicsConfig({ name }, true),
                    [](const QHash<QString, QList<kafka::ConfigEntry>>& configs) {
                        return configs.isEmpty() ? QList<kafka::ConfigEntry>() : configs.cbegin().value();
                    });
            });
    });
}

// ---------------------------------------------------------------- creation

QFuture<InternalTopic> TopicsService::createTopic(const ClusterContext& cluster, const model::TopicCreationDTO& topic)
{
    // These checks run before a client is fetched. The name is trimmed only for the test: " a "
    // passes and is sent with its spaces. An absent replication factor is passed on as absent, not
    // replaced by a number.
    const QString name = topic.getName().value_or(QString());
    if (name.trimmed().isEmpty())
        return Futures::failed<InternalTopic>(exception::ValidationException(QStringLiteral("Topic name is required")));
    if (!topic.getPartitions())
        return Futures::failed<InternalTopic>(
            exception::ValidationException(QStringLiteral("Partition count is required")));
    const int partitions = *topic.getPartitions();
    const std::optional<int> replicationFactor = topic.getReplicationFactor();
    const QMap<QString, QString> configs = topic.getConfigs().value_or(QMap<QString, QString>());
    QFuture<void> created = Futures::flatMap(client(cluster), [=](const std::shared_ptr<ReactiveAdminClient>& admin) {
        return admin->createTopic(name, partitions, replicationFactor, configs);
    });
    // Placed before the load step, so only creation failures are wrapped; those of the load that
    // follows keep their type.
    created = recoverWith(created, [](std::exception_ptr failure) -> QFuture<void> {
        throw exception::TopicMetadataException(messageOf(failure), failure);
    });
    return Futures::flatMap(created, [this, cluster, name] { return loadTopicAfterCreation(cluster, name); });
}

QFuture<InternalTopic> TopicsService::loadTopicAfterCreation(const ClusterContext& cluster, const QString& name)
{
    return loadAfterCreation(cluster, name, 0);
}

// Loads the topic and, while it is not readable yet, tries again after a pause. With
// visibilityRetryCount 3 the attempts run from 0 to 3: four loads and three pauses.
QFuture<InternalTopic> TopicsService::loadAfterCreation(const ClusterContext& cluster, const QString& name, int attempt)
{
    return recoverWith(loadTopic(cluster, name), [this, cluster, name, attempt](std::exception_ptr failure) {
        const bool settling = isLeadershipSettling(failure);
        // Only a topic not found and an unsettled leadership are worth waiting for; everything
        // else is passed on at once.
        if (!failedWith<exception::TopicNotFoundException>(failure) && !settling)
            std::rethrow_exception(failure);
        if (attempt >= m_settings.visibilityRetryCount) {
            // A leadership failure keeps its own type and code; the "not visible" text below is
            // for a topic that was not found.
            if (settling)
                std::rethrow_exception(failure);
            throw exception::TopicMetadataException(
                QStringLiteral("Error while loading created topic '%1' - topic is not visible via API after "
                               "waiting for %2 ms.")
                    .arg(name)
                    .arg(m_settings.visibilityRetryCount * m_settings.visibilityPauseMillis));
        }
        return Futures::flatMap(delay(m_settings.visibilityPauseMillis),
            [this, cluster, name, attempt] { return loadAfterCreation(cluster, name, attempt + 1); });
    });
}

QFuture<void> TopicsService::deleteTopic(const ClusterContext& cluster, const QString& name)
{
    // Permission to delete is read from the cached features, so a cluster without a snapshot fails
    // here and nothing is sent.
    try {
        const model::Statistics statistics = m_statisticsCache.get(cluster);
        if (!statistics.getFeatures().contains(model::ClusterFeature::TOPIC_DELETION))
            return Futures::failed<void>(exception::ValidationException(QStringLiteral("Topic deletion restricted")));
    } catch (...) {
        return Futures::failed<void>(std::current_exception());
    }
    StatisticsCache* cache = &m_statisticsCache;
    return Futures::flatMap(client(cluster), [cache, cluster, name](const std::shared_ptr<ReactiveAdminClient>& admin) {
        // Runs only after the deletion succeeded; a failed one leaves the topic in the cache.
        return Futures::map(admin->deleteTopic(name), [cache, cluster, name] { cache->onTopicDelete(cluster, name); });
    });
}

// Works in the order check, load, delete, pause, create, load. Once the deletion is through, the
// cluster can no longer supply the settings, so partitions, replication factor and overrides are
// copied out before it.
QFuture<InternalTopic> TopicsService::recreateTopic(const ClusterContext& cluster, const QString& name)
{
    // Everything that can be checked is checked before the topic is deleted.
    try {
        if (!m_statisticsCache.get(cluster).getFeatures().contains(model::ClusterFeature::TOPIC_DELETION))
            return Futures::failed<InternalTopic>(
                exception::ValidationException(QStringLiteral("Topic deletion restricted")));
    } catch (...) {
        return Futures::failed<InternalTopic>(std::current_exception());
    }
    return Futures::flatMap(loadTopic(cluster, name), [this, cluster, name](const InternalTopic& topic) {
        const int partitions = topic.getPartitionCount();
        const int replicationFactor = topic.getReplicationFactor();
        const QMap<QString, QString> configs = topicOverrides(topic);
        // Kafka would refuse to create a topic with 0 partitions or replicas, and by then the old
        // one would be gone.
        if (partitions < 1 || replicationFactor < 1)
            throw exception::ValidationException(
                QStringLiteral("Topic '%1' cannot be re-created: it has %2 partitions and replication factor %3")
                    .arg(name)
                    .arg(partitions)
                    .arg(replicationFactor));
        const QList<kafka::Node> brokers = m_statisticsCache.get(cluster).getClusterDescription().nodes;
        // An empty broker list gives nothing to check against, so the test is skipped. With 2
        // brokers known, a factor of 3 is refused while the topic still exists.
        if (!brokers.isEmpty() && replicationFactor > brokers.size())
            throw exception::ValidationException(
                QStringLiteral("Topic '%1' cannot be re-created: its replication factor %2 is more than brokers "
                               "count %3")
                    .arg(name)
                    .arg(replicationFactor)
                    .arg(brokers.size()));
        // Kafka removes a topic in the background after accepting the deletion. The pause gives it
        // time, and createAgain deals with a name that is still taken.
        return Futures::flatMap(deleteTopic(cluster, name), [=, this] {
            return Futures::flatMap(delay(m_settings.recreatePauseSeconds * 1000), [=, this] {
                return Futures::flatMap(createAgain(cluster, name, partitions, replicationFactor, configs, 0),
                    [=, this] { return loadTopicAfterCreation(cluster, name); });
            });
        });
    });
}

// Retries only while the name is still taken. With recreateRetryCount 2 it tries at retry 0, 1 and
// 2, with a pause after each of the first two; a failure of another kind ends it at once.
QFuture<void> TopicsService::createAgain(const ClusterContext& cluster, const QString& name, int partitions,
    std::optional<int> replicationFactor, const QMap<QString, QString>& configs, int retry)
{
    // Built before the attempt because both failure paths need it: the topic is already deleted,
    // so the log entry and the exception have to carry its settings.
    const QString lost = describeSettings(name, partitions, replicationFactor, configs);
    QFuture<void> created = Futures::flatMap(client(cluster), [=](const std::shared_ptr<ReactiveAdminClient>& admin) {
        return admin->createTopic(name, partitions, replicationFactor, configs);
    });
    created = recoverWith(created, [=, this](std::exception_ptr failure) -> QFuture<void> {
        if (!isTopicExists(failure)) {
            common::logging::logger("TopicsService")
                ->error("Re-creation of topic '{}' failed after its deletion: {}", name, lost);
            // One arg() call fills in all three texts, so a "%1" inside a broker's message is not
            // taken for a placeholder.
            throw exception::TopicMetadataException(
                QStringLiteral("Topic '%1' was deleted but could not be created again: %2. %3")
                    .arg(name, messageOf(failure), lost),
                failure);
        }
        if (retry >= m_settings.recreateRetryCount) {
            common::logging::logger("TopicsService")
                ->error("Re-creation of topic '{}' timed out after its deletion: {}", name, lost);
            // Made only for its message, which is given the summed pauses, for example 15 for 5
            // retries of 3 seconds. The exception thrown below adds the settings and the cause.
            const exception::TopicRecreationException timedOut(
                name, m_settings.recreateRetryCount * m_settings.recreatePauseSeconds);
            throw exception::TopicRecreationException(timedOut.message() + QStringLiteral(". ") + lost, failure);
        }
        return Futures::flatMap(delay(m_settings.recreatePauseSeconds * 1000),
            [=, this] { return createAgain(cluster, name, partitions, replicationFactor, configs, retry + 1); });
    });
    return created;
}

// Three partitions, no factor and one override end the text with "partitions 3, replication factor
// default, configuration {cleanup.policy=compact}"; several overrides come in key order.
QString TopicsService::describeSettings(
    const QString& name, int partitions, std::optional<int> replicationFactor, const QMap<QString, QString>& configs)
{
    QStringList settings;
    for (auto it = configs.cbegin(); it != configs.cend(); ++it)
        settings << it.key() + QLatin1Char('=') + it.value();
    return QStringLiteral("The topic '%1' no longer exists; its settings were: partitions %2, replication factor %3, "
                          "configuration {%4}")
        .arg(name)
        .arg(partitions)
        .arg(replicationFactor ? QString::number(*replicationFactor) : QStringLiteral("default"))
        .arg(settings.join(QStringLiteral(", ")));
}

// Keeps the values set on the topic itself. Inherited broker values are left out: writing them
// back would fix them on the topic, and later changes of the broker's defaults would no longer
// reach it. An entry without a value is left out too.
QMap<QString, QString> TopicsService::topicOverrides(const InternalTopic& topic)
{
    QMap<QString, QString> overrides;
    for (const model::InternalTopicConfig& config : topic.getTopicConfigs()) {
        if (config.getSource() == kafka::ConfigEntry::ConfigSource::DYNAMIC_TOPIC_CONFIG && config.getValue())
            overrides.insert(config.getName(), *config.getValue());
    }
    return overrides;
}

// Applies the same rule to raw entries, for the whole-replace path of updateTopic, where a name
// missing from the result loses its override.
QMap<QString, QString> TopicsService::topicOverrides(const QList<kafka::ConfigEntry>& entries)
{
    QMap<QString, QString> overrides;
    for (const kafka::ConfigEntry& entry : entries) {
        if (entry.source == kafka::ConfigEntry::ConfigSource::DYNAMIC_TOPIC_CONFIG && entry.value)
            overrides.insert(entry.name, *entry.value);
    }
    return overrides;
}

// ---------------------------------------------------------------- changes

QFuture<InternalTopic> TopicsService::updateTopic(
    const ClusterContext& cluster, const QString& name, QFuture<model::TopicUpdateDTO> update)
{
    QFuture<void> applied = Futures::flatMap(update, [this, cluster, name](const model::TopicUpdateDTO& dto) {
        // A value sets the setting, none deletes its override; what the update does not name stays.
        QMap<QString, std::optional<QString>> changes;
        // Resets go in first, so a key named in both ends up set: reset {a} with set {a=1} gives
        // a=1.
        for (const QString& key : dto.getResetConfigs().value_or(QList<QString>()))
            changes.insert(key, std::nullopt);
        const QMap<QString, QString> set = dto.getConfigs().value_or(QMap<QString, QString>());
        for (auto it = set.cbegin(); it != set.cend(); ++it)
            changes.insert(it.key(), it.value());
        if (changes.isEmpty())
            return Futures::done(); // nothing to change; never a wipe
        return Futures::flatMap(client(cluster), [name, changes](const std::shared_ptr<ReactiveAdminClient>& admin) {
            if (admin->getClusterFeatures().contains(SupportedFeature::INCREMENTAL_ALTER_CONFIGS))
                return admin->incrementalAlterConfig(name, {}, changes);
            // A whole replace: keep the current overrides and lay the changes over them.
            return Futures::flatMap(admin->getTopicsConfig({ name }, false),
                [admin, name, changes](const QHash<QString, QList<kafka::ConfigEntry>>& current) {
                    QMap<QString, std::optional<QString>> merged;
                    const auto overrides = topicOverrides(current.value(name));
                    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
                        merged.insert(it.key(), it.value());
                    // Current {a=1, b=2} with changes {b: none, c=3} gives {a=1, c=3}; b falls
                    // back to its inherited value because the replacement does not name it.
                    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
                        if (it.value())
                            merged.insert(it.key(), it.value());
                        else
                            merged.remove(it.key());
                    }
                    return admin->alterConfig(name, merged);
                });
        });
    });
    // Runs also when there was nothing to change, so the caller gets a freshly read topic and the
    // cache is brought up to date.
    return Futures::flatMap(applied, [this, cluster, name] { return loadTopic(cluster, name); });
}

QFuture<model::PartitionsIncreaseResponseDTO> TopicsService::increaseTopicPartitions(
    const ClusterContext& cluster, const QString& name, const model::PartitionsIncreaseDTO& request)
{
    const std::optional<qint32> wanted = request.getTotalPartitionsCount();
    // The topic is loaded first, so a missing topic is reported ahead of a missing count. The
    // count must rise: from 3, a request for 2 or 3 is refused, while 5 goes on and is sent as the
    // new total, not as the difference.
    return Futures::flatMap(loadTopic(cluster, name), [this, cluster, name, wanted](const InternalTopic& topic) {
        if (!wanted)
            throw exception::ValidationException(QStringLiteral("The requested partition count is missing"));
        const int current = topic.getPartitionCount();
        const int requested = *wanted;
        if (current > requested)
            throw exception::ValidationException(
                QStringLiteral("Topic currently has %1 partitions, which is higher than the requested %2.")
                    .arg(current)
                    .arg(requested));
        if (current == requested)
            throw exception::ValidationException(QStringLiteral("Topic already has %1 partitions.").arg(current));
        QFuture<void> raised
            = Futures::flatMap(client(cluster), [name, requested](const std::shared_ptr<ReactiveAdminClient>& admin) {
                  return admin->createPartitions({ { name, NewPartitions { requested, {} } } });
              });
        return Futures::flatMap(
            raised, [this, cluster, name, requested] { return awaitPartitionCount(cluster, name, requested, 0); });
    });
}

// An accepted increase may not show in the next read, so this reads again up to
// visibilityRetryCount times. A failed load is not repeated; it ends the wait with its error.
QFuture<model::PartitionsIncreaseResponseDTO> TopicsService::awaitPartitionCount(
    const ClusterContext& cluster, const QString& name, int requested, int attempt)
{
    return Futures::flatMap(loadTopic(cluster, name),
        [=, this](const InternalTopic& reloaded) -> QFuture<model::PartitionsIncreaseResponseDTO> {
            const bool shown = reloaded.getPartitionCount() >= requested;
            if (shown || attempt >= m_settings.visibilityRetryCount) {
                if (!shown)
                    log()->warn("Topic {} still shows {} partitions after the increase to {} was accepted", name,
                        reloaded.getPartitionCount(), requested);
                // Running out of tries is no failure, since the increase was accepted. With 3
                // still shown after a request for 5, the answer says 5; if another increase has
                // raised it to 6, it says 6.
                return Futures::ready(model::PartitionsIncreaseResponseDTO::builder()
                                          .totalPartitionsCount(std::max(reloaded.getPartitionCount(), requested))
                                          .topicName(reloaded.getName())
                                          .build());
            }
            return Futures::flatMap(delay(m_settings.visibilityPauseMillis),
                [=, this] { return awaitPartitionCount(cluster, name, requested, attempt + 1); });
        });
}

QFuture<model::ReplicationFactorChangeResponseDTO> TopicsService::changeReplicationFactor(
    const ClusterContext& cluster, const QString& name, const model::ReplicationFactorChangeDTO& request)
{
    const std::optional<qint32> wanted = request.getTotalReplicationFactor();
    // The brokers come from the cluster itself: the statistics snapshot may be
    // empty (never refreshed) or older than the cluster.
    using Described = std::pair<InternalTopic, kafka::ClusterDescription>;
    QFuture<Described> described
        = Futures::flatMap(loadTopic(cluster, name), [this, cluster](const InternalTopic& topic) {
              return Futures::flatMap(client(cluster), [topic](const std::shared_ptr<ReactiveAdminClient>& admin) {
                  return Futures::map(admin->describeCluster(),
                      [topic](const kafka::ClusterDescription& description) { return Described(topic, description); });
              });
          });
    return Futures::flatMap(described, [this, cluster, name, wanted](const Described& both) {
        const InternalTopic& topic = both.first;
        if (!wanted)
            throw exception::ValidationException(QStringLiteral("The requested replication factor is missing"));
        const QList<kafka::Node> brokers = both.second.nodes;
        const int current = topic.getReplicationFactor();
        const int requested = *wanted;
        if (requested == current)
            throw exception::ValidationException(
                QStringLiteral("Topic already has replicationFactor %1.").arg(current));
        if (requested < 1)
            throw exception::ValidationException(
                QStringLiteral("Requested replication factor (%1) should be greater or equal to 1.").arg(requested));
        // A broker holds at most one replica of a partition, so the factor cannot exceed the
        // number of brokers.
        if (requested > brokers.size())
            throw exception::ValidationException(QStringLiteral("Requested replication factor %1 more than brokers "
                                                                "count %2.")
                                                     .arg(requested)
                                                     .arg(brokers.size()));
        const QMap<TopicPartition, QList<int>> lists = getPartitionsReassignments(brokers, topic, requested);
        QMap<TopicPartition, std::optional<QList<int>>> reassignments;
        // The admin call takes optional lists; here every partition of the topic is given its full
        // new list.
        for (auto it = lists.cbegin(); it != lists.cend(); ++it)
            reassignments.insert(it.key(), it.value());
        QFuture<void> submitted
            = Futures::flatMap(client(cluster), [reassignments](const std::shared_ptr<ReactiveAdminClient>& admin) {
                  return admin->alterPartitionReassignments(reassignments);
              });
        // Kafka moves replicas in the background after accepting the request, so this reload may
        // still show the old factor; the answer reports what was read.
        return Futures::flatMap(submitted, [this, cluster, name] {
            return Futures::map(loadTopic(cluster, name), [](const InternalTopic& reloaded) {
                return model::ReplicationFactorChangeResponseDTO::builder()
                    .totalReplicationFactor(reloaded.getReplicationFactor())
                    .topicName(reloaded.getName())
                    .build();
            });
        });
    });
}

QMap<int, QList<int>> TopicsService::getCurrentAssignment(const InternalTopic& topic)
{
    QMap<int, QList<int>> assignment;
    const auto& partitions = topic.getPartitions();
    for (auto it = partitions.cbegin(); it != partitions.cend(); ++it) {
        // The order of the replicas is kept, because Kafka takes the first one as the preferred
        // leader.
        QList<int> brokers;
        for (const model::InternalReplica& replica : it.value().getReplicas())
            brokers.append(replica.getBroker());
        assignment.insert(it.key(), brokers);
    }
    return assignment;
}

QMap<int, int> TopicsService::getBrokersMap(const QList<kafka::Node>& brokers, const QMap<int, QList<int>>& assignment)
{
    QMap<int, int> usage;
    for (const kafka::Node& node : brokers)
        usage.insert(node.id, 0);
    for (const QList<int>& replicas : assignment) {
        // Indexing adds a broker that the list lacks. Brokers 1 and 2 with a partition on 1 and 3
        // give {1: 1, 2: 0, 3: 1}, so a caller must check for itself which ids are listed.
        for (int broker : replicas)
            usage[broker] += 1;
    }
    return usage;
}

// Plans a new replica list per partition, balancing by how many replicas of this topic a broker
// holds; other topics are not counted. Partitions are handled in ascending order and the counts
// are updated on the way, so one choice affects the next partition. A partition that does not
// reach exactly the requested size makes the whole plan fail, before anything is sent.
QMap<TopicsService::TopicPartition, QList<int>> TopicsService::getPartitionsReassignments(
    const QList<kafka::Node>& brokers, const InternalTopic& topic, int requested)
{
    QMap<int, QList<int>> assignment = getCurrentAssignment(topic);
    QMap<int, int> usage = getBrokersMap(brokers, assignment);
    QSet<int> known;
    for (const kafka::Node& node : brokers)
        known.insert(node.id);
    // Brokers in ascending id; a stable sort by count keeps that order for ties.
    auto ordered = [&usage](bool highestFirst) {
        QList<int> ids = usage.keys();
        std::stable_sort(ids.begin(), ids.end(), [&usage, highestFirst](int a, int b) {
            return highestFirst ? usage.value(a) > usage.value(b) : usage.value(a) < usage.value(b);
        });
        return ids;
    };
    const bool adding = requested > topic.getReplicationFactor();
    for (auto it = assignment.begin(); it != assignment.end(); ++it) {
        QList<int>& replicas = it.value();
        if (adding) {
            // Least used first, ordered once per partition. With brokers 1 to 3, partition 0 on
            // [1], partition 1 on [2] and 2 requested, the counts are 1, 1, 0, so partition 0
            // takes broker 3; then all are 1 and partition 1 takes broker 1, the lowest id. The
            // lists become [1, 3] and [2, 1], old replicas in front.
            for (int broker : ordered(false)) {
                if (replicas.size() == requested)
                    break;
                // Only brokers the cluster lists can take a new replica.
                if (!known.contains(broker) || replicas.contains(broker))
                    continue;
                replicas.append(broker);
                usage[broker] += 1;
            }
            if (replicas.size() != requested)
                throw exception::ValidationException(QStringLiteral("Something went wrong during adding replicas"));
        } else {
            // The leader must be known because the loop below passes over it, so that the replica
            // serving the partition is kept.
            const std::optional<std::int32_t> leader = topic.getPartitions().value(it.key()).getLeader();
            if (!leader)
                throw exception::ValidationException(
                    QStringLiteral("Partition %1 of topic %2 has no leader, so its replicas cannot be removed")
                        .arg(it.key())
                        .arg(topic.getName()));
            // Replicas on brokers the cluster no longer lists go first.
            QList<int> candidates;
            for (int broker : replicas) {
                if (!known.contains(broker))
                    candidates.append(broker);
            }
            // The counts include unlisted brokers too, so one can stand here a second time; once
            // removed, it is no longer among the replicas and is skipped.
            candidates.append(ordered(true));
            // With brokers 1 to 3, lists [1, 2, 3] led by 1 and [2, 3, 1] led by 2, and 2
            // requested, all counts are 2: the first partition passes over its leader and drops 2.
            // The counts are then 2, 1, 2, so the second drops 1, leaving [1, 3] and [2, 3].
            for (int broker : candidates) {
                if (replicas.size() == requested)
                    break;
                if (broker == *leader || !replicas.contains(broker))
                    continue;
                replicas.removeOne(broker);
                usage[broker] -= 1;
            }
            if (replicas.size() != requested)
                throw exception::ValidationException(QStringLiteral("Something went wrong during removing replicas"));
        }
    }
    QMap<TopicPartition, QList<int>> result;
    for (auto it = assignment.cbegin(); it != assignment.cend(); ++it)
        result.insert(TopicPartition { topic.getName(), it.key() }, it.value());
    return result;
}

} // namespace orvanta::pt::service
