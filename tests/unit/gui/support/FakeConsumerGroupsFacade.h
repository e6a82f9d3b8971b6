#pragma once

// A consumer-groups facade whose answers the tests set: groups of a cluster,
// the groups of each topic, and failures. Reads that store post to the state
// store on the GUI thread, as the real facade does. Header only.

#include "logic/kafka/ConsumerGroupsFacade.h"
#include "logic/state/OrvantaStateManager.h"
#include "pt/model/InternalConsumerGroup.h"
#include "pt/model/InternalTopicConsumerGroup.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QStringList>

#include <stdexcept>

namespace orvanta::tests {

class FakeConsumerGroupsFacade : public logic::kafka::ConsumerGroupsFacade
{
public:
    using Group = pt::model::InternalConsumerGroup;
    using TopicGroup = pt::model::InternalTopicConsumerGroup;

    explicit FakeConsumerGroupsFacade(logic::state::OrvantaStateManager& store)
        : m_store(store)
    {
    }

    logic::kafka::KafkaResult<QList<Group>> getConsumers(const ClusterContext& cluster, bool updateState) override
    {
        QMutexLocker lock(&mutex);
        ++consumersCalls;
        if (!failConsumers.isEmpty())
            return failure<QList<Group>>(QStringLiteral("Could not get consumer information"), failConsumers);
        const QList<Group> copy = groups;
        if (updateState)
            post([this, cluster, copy] { m_store.setClusterConsumers(cluster, copy); });
        return logic::kafka::KafkaResult<QList<Group>>::success(copy);
    }

    logic::kafka::KafkaResult<Group> getConsumer(const ClusterContext& cluster, const QString& groupId,
        bool updateState) override
    {
        QMutexLocker lock(&mutex);
        for (const Group& group : groups) {
            if (group.getGroupId() == groupId) {
                if (updateState)
                    post([this, cluster, group] { m_store.updateClusterConsumer(cluster, group); });
                return logic::kafka::KafkaResult<Group>::success(group);
            }
        }
        return failure<Group>(QStringLiteral("Could not get single consumer information"), QStringLiteral("unknown group"));
    }

    logic::kafka::KafkaResult<QList<TopicGroup>> getConsumersForTopic(const ClusterContext&, const QString& topic) override
    {
        QMutexLocker lock(&mutex);
        ++topicCalls;
        if (!failTopic.isEmpty())
            return failure<QList<TopicGroup>>(QStringLiteral("Could not get consumers information"), failTopic);
        return logic::kafka::KafkaResult<QList<TopicGroup>>::success(topicGroups.value(topic));
    }

    logic::kafka::KafkaResult<bool> deleteConsumerGroup(const ClusterContext&, const QString& groupId) override
    {
        QMutexLocker lock(&mutex);
        deleted << groupId;
        if (!failDelete.isEmpty())
            return failure<bool>(QStringLiteral("Could not delete consumer group"), failDelete);
        groups.removeIf([&groupId](const Group& group) { return group.getGroupId() == groupId; });
        return logic::kafka::KafkaResult<bool>::success(true);
    }

    logic::kafka::KafkaResult<bool> resetToEarliest(const ClusterContext&, const QString& groupId, const QString& topic,
        const QList<int>&) override
    {
        return reset(groupId, topic, QStringLiteral("earliest"));
    }
    logic::kafka::KafkaResult<bool> resetToLatest(const ClusterContext&, const QString& groupId, const QString& topic,
        const QList<int>&) override
    {
        return reset(groupId, topic, QStringLiteral("latest"));
    }
    logic::kafka::KafkaResult<bool> resetToTimestamp(const ClusterContext&, const QString& groupId,
        const QString& topic, const QList<int>&, qint64) override
    {
        return reset(groupId, topic, QStringLiteral("timestamp"));
    }
    logic::kafka::KafkaResult<bool> resetToOffsets(const ClusterContext&, const QString& groupId, const QString& topic,
        const QMap<int, qint64>&) override
    {
        return reset(groupId, topic, QStringLiteral("offsets"));
    }

    QMutex mutex;
    // "group topic kind" of every reset asked for.
    QStringList resets;
    QList<Group> groups;
    QHash<QString, QList<TopicGroup>> topicGroups;
    QString failConsumers;
    QString failTopic;
    QString failDelete;
    QStringList deleted;
    int consumersCalls = 0;
    int topicCalls = 0;

private:
    logic::kafka::KafkaResult<bool> reset(const QString& groupId, const QString& topic, const QString& kind)
    {
        QMutexLocker lock(&mutex);
        resets << groupId + u' ' + topic + u' ' + kind;
        return logic::kafka::KafkaResult<bool>::success(true);
    }

    template <typename T>
    static logic::kafka::KafkaResult<T> failure(const QString& text, const QString& cause)
    {
        return logic::kafka::KafkaResult<T>::failure(text, std::make_exception_ptr(std::runtime_error(cause.toStdString())));
    }
    void post(std::function<void()> work)
    {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
    }

    logic::state::OrvantaStateManager& m_store;
};

} // namespace orvanta::tests
