/*
 * Serves consumer-group calls from public fields that a test fills, and records what was asked
 * for. Each call takes the public mutex, notes itself, and then either fails with the matching
 * fail text or answers. Reads asked to update the state queue a copy of their answer for the
 * store, so the store changes only once the application's event loop runs. The four offset resets
 * all end in one private method that logs the request and changes no group.
 */
#pragma once

// A consumer-groups facade whose answers the tests set: groups of a cluster,
// the groups of each topic, and failures. Reads that store post to the state
// store on the GUI thread, as the real facade does. Header only.

#include "logic/kafka/ConsumerGroupsFacade.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/dto/InternalConsumerGroup.h"
#include "model/dto/InternalTopicConsumerGroup.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QStringList>
#include <optional>
#include <stdexcept>

namespace orvanta::tests {

class FakeConsumerGroupsFacade : public logic::kafka::ConsumerGroupsFacade
{
public:
    using Group = pt::model::InternalConsumerGroup;
    using TopicGroup = pt::model::InternalTopicConsumerGroup;

    explicit FakeConsumerGroupsFacade(logic::state::OrvantaStateManager& store)
        : m_store(store)
    { }

    logic::kafka::KafkaResult<QList<Group>> getConsumers(const ClusterContext& cluster, bool updateState) override
    {
        // Workers may call while the test looks on, so a test that touches the fields during calls
        // takes the same mutex.
        QMutexLocker lock(&mutex);
        ++consumersCalls;
        // The call is already counted here, so a failing read still shows in consumersCalls.
        if (!failConsumers.isEmpty())
            return failure<QList<Group>>(QStringLiteral("Could not get consumer information"), failConsumers);
        // The queued work runs after the lock is released, so it gets its own copy instead of
        // reading the field.
        const QList<Group> copy = groups;
        if (updateState)
            post([this, cluster, copy] { m_store.setClusterConsumers(cluster, copy); });
        return logic::kafka::KafkaResult<QList<Group>>::success(copy);
    }

    // A group the cluster does not have is no group, as with the real facade.
    logic::kafka::KafkaResult<Group> getConsumer(
        const ClusterContext& cluster, const QString& groupId, bool updateState) override
    {
        QMutexLocker lock(&mutex);
        // Noted before the lookup, so ids that fail or are not found are listed too.
        consumerReads << groupId;
        if (!failConsumer.isEmpty())
            return failure<Group>(QStringLiteral("Could not get single consumer information"), failConsumer);
        for (const Group& group : groups) {
            if (group.getGroupId() == groupId) {
                // Only the group found is passed to the store; an unknown id leaves the store as
                // it was.
                if (updateState)
                    post([this, cluster, group] { m_store.updateClusterConsumer(cluster, group); });
                return logic::kafka::KafkaResult<Group>::success(group);
            }
        }
        // A success without a value, so callers can tell a group that is not there from a read
        // that failed.
        return logic::kafka::KafkaResult<Group>::success(std::nullopt);
    }

    logic::kafka::KafkaResult<QList<TopicGroup>> getConsumersForTopic(
        const ClusterContext&, const QString& topic) override
    {
        QMutexLocker lock(&mutex);
        ++topicCalls;
        if (!failTopic.isEmpty())
            return failure<QList<TopicGroup>>(QStringLiteral("Could not get consumers information"), failTopic);
        // A topic with no entry gives an empty list, not a failure.
        return logic::kafka::KafkaResult<QList<TopicGroup>>::success(topicGroups.value(topic));
    }

    logic::kafka::KafkaResult<bool> deleteConsumerGroup(const ClusterContext&, const QString& groupId) override
    {
        QMutexLocker lock(&mutex);
        // Lists the deletions asked for, including those that then fail.
        deleted << groupId;
        if (!failDelete.isEmpty())
            return failure<bool>(QStringLiteral("Could not delete consumer group"), failDelete);
        // Removing an id that is not in the list changes nothing and still reports success.
        // topicGroups and the state store are not touched.
        groups.removeIf([&groupId](const Group& group) { return group.getGroupId() == groupId; });
        return logic::kafka::KafkaResult<bool>::success(true);
    }

    logic::kafka::KafkaResult<bool> resetToEarliest(
        const ClusterContext&, const QString& groupId, const QString& topic, const QList<int>& partitions) override
    {
        // The values follow the field order of Reset: no timestamp and no offsets for this kind.
        return reset({ groupId, topic, QStringLiteral("earliest"), partitions, std::nullopt, {} });
    }
    logic::kafka::KafkaResult<bool> resetToLatest(
        const ClusterContext&, const QString& groupId, const QString& topic, const QList<int>& partitions) override
    {
        return reset({ groupId, topic, QStringLiteral("latest"), partitions, std::nullopt, {} });
    }
    logic::kafka::KafkaResult<bool> resetToTimestamp(const ClusterContext&, const QString& groupId,
        const QString& topic, const QList<int>& partitions, qint64 timestamp) override
    {
        return reset({ groupId, topic, QStringLiteral("timestamp"), partitions, timestamp, {} });
    }
    logic::kafka::KafkaResult<bool> resetToOffsets(
        const ClusterContext&, const QString& groupId, const QString& topic, const QMap<int, qint64>& offsets) override
    {
        // The partitions stay empty here, as they are the keys of the offsets map.
        return reset({ groupId, topic, QStringLiteral("offsets"), {}, std::nullopt, offsets });
    }

    // One reset as asked for.
    struct Reset
    {
        QString groupId;
        QString topic;
        QString kind;
        QList<int> partitions;
        std::optional<qint64> timestamp;
        QMap<int, qint64> offsets;
    };

    // Not recursive: a test must release it before it calls the facade on the same thread, or that
    // call locks up.
    QMutex mutex;
    // "group topic kind" of every reset asked for, and the resets in full.
    QStringList resets;
    QList<Reset> resetRequests;
    // The group ids read one by one.
    QStringList consumerReads;
    // For this and the other fail texts, empty means the call works; otherwise the text becomes
    // the message of the causing exception.
    QString failConsumer;
    QString failReset;
    QList<Group> groups;
    QHash<QString, QList<TopicGroup>> topicGroups;
    QString failConsumers;
    QString failTopic;
    QString failDelete;
    QStringList deleted;
    int consumersCalls = 0;
    int topicCalls = 0;

private:
    logic::kafka::KafkaResult<bool> reset(const Reset& request)
    {
        QMutexLocker lock(&mutex);
        // A reset of group "g1" on topic "orders" to the start is logged as "g1 orders earliest".
        // Both logs are written before the failure check, so refused resets appear as well.
        resets << request.groupId + u' ' + request.topic + u' ' + request.kind;
        resetRequests << request;
        if (!failReset.isEmpty())
            return failure<bool>(QStringLiteral("Could not reset offsets"), failReset);
        return logic::kafka::KafkaResult<bool>::success(true);
    }

    template <typename T> static logic::kafka::KafkaResult<T> failure(const QString& text, const QString& cause)
    {
        return logic::kafka::KafkaResult<T>::failure(
            text, std::make_exception_ptr(std::runtime_error(cause.toStdString())));
    }
    void post(std::function<void()> work)
    {
        // The queued work reaches the store through this object, so both must outlive the calls
        // still waiting in the event loop.
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
    }

    logic::state::OrvantaStateManager& m_store;
};

} // namespace orvanta::tests
