/*
 * Builds model objects for topic tests and plays back results held in public fields. An operation
 * logs itself first and then takes the mutex again to read its answer, because a worker may run it
 * while the test thread reads the log. On request getTopics also writes its list to the state
 * store, on the application's thread. Set an answer before starting the operation that reads it,
 * as the public fields are assigned without the lock.
 */
#pragma once

// A stand-in for the topic operations of the Kafka facade: canned answers
// that the caller sets, and a record of every call. Header only; needs no
// test library, so the gallery uses it too.

#include "kafka/model/ConfigEntry.h"
#include "logic/kafka/KafkaException.h"
#include "logic/kafka/TopicsFacade.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/InternalTopic.h"
#include "model/dto/PartitionsIncreaseDTO.h"
#include "model/dto/PartitionsIncreaseResponseDTO.h"
#include "model/dto/ReplicationFactorChangeDTO.h"
#include "model/dto/ReplicationFactorChangeResponseDTO.h"
#include "model/dto/TopicCreationDTO.h"
#include "model/dto/TopicUpdateDTO.h"

#include <QtCore/QMetaObject>
#include <QtWidgets/QApplication>
#include <functional>
#include <mutex>

namespace topictest {

using orvanta::model::cluster::ClusterContext;
using orvanta::pt::model::InternalPartition;
using orvanta::pt::model::InternalTopic;
template <typename T> using Result = orvanta::logic::kafka::KafkaResult<T>;

inline ClusterContext cluster(const QString& id = QStringLiteral("c1"))
{
    ClusterContext context;
    context.setId(id);
    context.getClusterProperties().setName(QStringLiteral("local"));
    context.getSuccessfulConnect()->set(true);
    return context;
}

// The first broker in the list leads. With brokers { 3, 1 } the leader is 3 and the replicas sit
// on 3 and 1; an empty list gives no replicas and leader 0, since QList::value falls back to a
// default int.
inline InternalPartition partition(int number, qint64 min, qint64 max, QList<int> brokers = { 1 })
{
    QList<orvanta::pt::model::InternalReplica> replicas;
    for (int broker : brokers) {
        replicas << orvanta::pt::model::InternalReplica::builder().broker(broker).build();
    }
    return InternalPartition::builder()
        .partition(number)
        .leader(brokers.value(0))
        .replicas(replicas)
        .offsetMin(min)
        .offsetMax(max)
        .build();
}

// Returns the unfinished builder so that a caller can set more fields before build(). The count
// comes from the list and the map is keyed by partition number, so numbers must be distinct: two
// partitions numbered 0 would give a count of 2 and one map entry.
inline InternalTopic::InternalTopicBuilder topicBuilder(const QString& name, QList<InternalPartition> partitions = {})
{
    QMap<std::int32_t, InternalPartition> map;
    for (const auto& p : partitions) {
        map.insert(p.getPartition(), p);
    }
    return InternalTopic::builder().name(name).partitionCount(int(partitions.size())).partitions(map);
}

inline InternalTopic topic(const QString& name, QList<InternalPartition> partitions = {})
{
    return topicBuilder(name, std::move(partitions)).build();
}

inline Result<QList<InternalTopic>> topics(const QList<InternalTopic>& list)
{
    return Result<QList<InternalTopic>>::success(list);
}

// The text goes in twice, as the failure's message and inside a std::runtime_error, so code that
// reads either one sees the same words. T cannot be deduced from the argument and must be named by
// the caller.
template <typename T> Result<T> failed(const QString& text)
{
    return Result<T>::failure(text, std::make_exception_ptr(std::runtime_error(text.toStdString())));
}

// One logged operation. Parts that an operation does not have stay empty, and the optionals keep a
// number that was not given apart from a given 0.
struct Call
{
    QString operation;
    QString topic;
    QMap<QString, QString> configs;
    std::optional<qint32> number;
    std::optional<qint32> replicationFactor;
};

class FakeFacade : public orvanta::logic::kafka::TopicsFacade
{
public:
    explicit FakeFacade(orvanta::logic::state::OrvantaStateManager& store)
        : m_store(store)
    { }
    Result<QList<InternalTopic>> getTopics(const ClusterContext& cluster, bool updateState) override
    {
        record({ QStringLiteral("getTopics"), {}, {}, {}, {} });
        // The answer is copied and the lock dropped before the blocking call below. If it were
        // still held, code on the application's thread that uses calls() would wait for this mutex
        // while this thread waits for that one.
        std::unique_lock lock(m_mutex);
        const auto result = topicsResult;
        lock.unlock();
        if (!result.isSuccess()) {
            return result;
        }
        if (updateState) {
            const auto topics = result.getValue().value_or(QList<InternalTopic>());
            auto* store = &m_store;
            // This thread waits until the store has been changed, so the topics are in place when
            // the result returns. With updateState set, never call this from the application's own
            // thread: a blocking queued call to the current thread deadlocks.
            QMetaObject::invokeMethod(
                qApp, [store, cluster, topics] { store->setClusterTopics(cluster, topics); },
                Qt::BlockingQueuedConnection);
        }
        return result;
    }
    Result<InternalTopic> getTopic(const ClusterContext&, const QString& name) override
    {
        record({ QStringLiteral("getTopic"), name, {}, {}, {} });
        std::lock_guard lock(m_mutex);
        return topicResult;
    }
    Result<QList<orvanta::pt::model::kafka::ConfigEntry>> getTopicConfig(
        const ClusterContext&, const QString& name) override
    {
        record({ QStringLiteral("getTopicConfig"), name, {}, {}, {} });
        std::lock_guard lock(m_mutex);
        return configResult;
    }
    Result<InternalTopic> createTopic(
        const ClusterContext&, const orvanta::pt::model::TopicCreationDTO& request) override
    {
        record({ QStringLiteral("createTopic"), request.getName().value_or(QString()),
            request.getConfigs().value_or(QMap<QString, QString>()), request.getPartitions(),
            request.getReplicationFactor() });
        std::lock_guard lock(m_mutex);
        return createResult;
    }
    Result<InternalTopic> updateTopic(
        const ClusterContext&, const QString& name, const orvanta::pt::model::TopicUpdateDTO& request) override
    {
        record(
            { QStringLiteral("updateTopic"), name, request.getConfigs().value_or(QMap<QString, QString>()), {}, {} });
        std::lock_guard lock(m_mutex);
        // Overwritten by each update, so an update without resets empties the list.
        m_resets = request.getResetConfigs().value_or(QList<QString>());
        return Result<InternalTopic>::success(updateResult ? *updateResult : topic(name));
    }
    Result<orvanta::pt::model::PartitionsIncreaseResponseDTO> updateTopicChangePartitions(
        const ClusterContext&, const QString& name, const orvanta::pt::model::PartitionsIncreaseDTO& request) override
    {
        record({ QStringLiteral("updatePartitions"), name, {}, request.getTotalPartitionsCount(), {} });
        return Result<orvanta::pt::model::PartitionsIncreaseResponseDTO>::success(
            orvanta::pt::model::PartitionsIncreaseResponseDTO::builder().build());
    }
    Result<orvanta::pt::model::ReplicationFactorChangeResponseDTO> updateTopicChangeReplicationFactor(
        const ClusterContext&, const QString& name,
        const orvanta::pt::model::ReplicationFactorChangeDTO& request) override
    {
        record({ QStringLiteral("updateReplicationFactor"), name, {}, {}, request.getTotalReplicationFactor() });
        return Result<orvanta::pt::model::ReplicationFactorChangeResponseDTO>::success(
            orvanta::pt::model::ReplicationFactorChangeResponseDTO::builder().build());
    }
    Result<bool> clearTopic(const ClusterContext&, const QString& name) override
    {
        record({ QStringLiteral("clearTopic"), name, {}, {}, {} });
        // Runs after the call is logged and without the mutex, so the hook can read calls() and
        // find clearTopic there. It may also replace destructiveResult, which is read only
        // afterwards.
        if (whileClearing) {
            whileClearing();
        }
        std::lock_guard lock(m_mutex);
        return destructiveResult;
    }
    Result<bool> deleteTopic(const ClusterContext&, const QString& name) override
    {
        record({ QStringLiteral("deleteTopic"), name, {}, {}, {} });
        std::lock_guard lock(m_mutex);
        return destructiveResult;
    }
    Result<InternalTopic> recreateTopic(const ClusterContext&, const QString& name) override
    {
        record({ QStringLiteral("recreateTopic"), name, {}, {}, {} });
        std::lock_guard lock(m_mutex);
        // Only success or failure counts here, not the bool inside: even success(false) yields a
        // topic. A failure gets a fixed text in place of the one in destructiveResult.
        return destructiveResult.isSuccess() ? Result<InternalTopic>::success(topic(name))
                                             : failed<InternalTopic>(QStringLiteral("re-create refused"));
    }

    QList<Call> calls() const
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    QStringList operations() const
    {
        QStringList names;
        for (const auto& call : calls()) {
            names << call.operation;
        }
        return names;
    }
    // Searches from the newest call back, so after updates of a and then b it returns the one for
    // b; nullopt means the operation was never logged.
    std::optional<Call> last(const QString& operation) const
    {
        const auto all = calls();
        for (auto it = all.crbegin(); it != all.crend(); ++it) {
            if (it->operation == operation) {
                return *it;
            }
        }
        return std::nullopt;
    }

    // The settings the last update reset to their defaults.
    QList<QString> lastResets() const
    {
        std::lock_guard lock(m_mutex);
        return m_resets;
    }

    Result<QList<InternalTopic>> topicsResult = Result<QList<InternalTopic>>::success(QList<InternalTopic>());
    Result<InternalTopic> topicResult = Result<InternalTopic>::success(topic(QStringLiteral("t")));
    Result<QList<orvanta::pt::model::kafka::ConfigEntry>> configResult
        = Result<QList<orvanta::pt::model::kafka::ConfigEntry>>::success({});
    Result<InternalTopic> createResult = Result<InternalTopic>::success(topic(QStringLiteral("created")));
    // The topic an update answers with; a bare topic of the name when none.
    std::optional<InternalTopic> updateResult;
    Result<bool> destructiveResult = Result<bool>::success(true);
    // Runs on the worker inside clearTopic.
    std::function<void()> whileClearing;

private:
    // Takes the mutex itself, and std::mutex is not recursive, so an operation must log before it
    // locks.
    void record(const Call& call)
    {
        std::lock_guard lock(m_mutex);
        m_calls << call;
    }
    orvanta::logic::state::OrvantaStateManager& m_store;
    mutable std::mutex m_mutex;
    QList<Call> m_calls;
    QList<QString> m_resets;
};

} // namespace topictest
