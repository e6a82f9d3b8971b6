/*
 * Builds consumer group rows from a few arguments and wires a facade over the fixture's store into
 * the services the consumer panels take. Groups made by group() get their lag and topic count from
 * the model's own calculations, while topicGroup() takes its figures as given. A test builds its
 * views from panelServices, calls waitIdle() after starting work and can then read the outcome
 * through storeIds().
 */
#pragma once

// The consumer-group views on their own: the state store, task executor,
// masker, preferences, a recording dialog service and the stand-in facade
// whose answers the tests set. Header only.

#include "gui/panels/consumers/ConsumersPanel.h"
#include "model/dto/InternalConsumerGroup.h"
#include "unit/gui/support/FakeConsumerGroupsFacade.h"
#include "unit/gui/support/PanelFixture.h"

namespace consumertest {

using orvanta::model::cluster::ClusterContext;
using orvanta::pt::model::InternalConsumerGroup;
using orvanta::pt::model::InternalTopicConsumerGroup;
namespace kafka = orvanta::pt::model::kafka;

inline kafka::TopicPartition tp(const QString& topic, int partition)
{
    return kafka::TopicPartition { topic, partition };
}

// A group with one member reading the given partitions, committed offsets
// and end offsets (an end offset may be missing).
inline InternalConsumerGroup group(const QString& id, const QMap<kafka::TopicPartition, std::int64_t>& offsets = {},
    const QMap<kafka::TopicPartition, std::int64_t>& ends = {}, QSet<kafka::TopicPartition> assigned = {},
    std::optional<kafka::ConsumerGroupState> state = kafka::ConsumerGroupState::STABLE,
    std::optional<int> coordinator = 1)
{
    QList<InternalConsumerGroup::InternalMember> members;
    // Without assigned partitions the group has no members at all, rather than one member with an
    // empty assignment.
    if (!assigned.isEmpty()) {
        members << InternalConsumerGroup::InternalMember::builder()
                       .consumerId(id + QStringLiteral("-member"))
                       .groupInstanceId(QString())
                       .clientId(QStringLiteral("client"))
                       .host(QStringLiteral("/10.0.0.1"))
                       .assignment(assigned)
                       .build();
    }
    std::optional<kafka::Node> node;
    // The number becomes the coordinator's node id; std::nullopt leaves the group without a
    // coordinator.
    if (coordinator)
        node = kafka::Node { *coordinator, QStringLiteral("broker"), 9092, std::nullopt };
    // Lag and topic count are derived from the same offsets and members the group carries, so they
    // cannot contradict them.
    return InternalConsumerGroup::builder()
        .groupId(id)
        .simple(false)
        .members(members)
        .offsets(offsets)
        .endOffsets(ends)
        .consumerLag(InternalConsumerGroup::calculateConsumerLag(offsets, ends))
        .topicNum(InternalConsumerGroup::calculateTopicNum(offsets, members))
        .partitionAssignor(QStringLiteral("range"))
        .state(state)
        .coordinator(node)
        .build();
}

// Here members is just a count, and an empty lag stays empty instead of becoming 0.
inline InternalTopicConsumerGroup topicGroup(const QString& id, int members, std::optional<qint64> lag)
{
    return InternalTopicConsumerGroup::builder()
        .groupId(id)
        .members(members)
        .consumerLag(lag)
        .isSimple(false)
        .partitionAssignor(QStringLiteral("range"))
        .state(kafka::ConsumerGroupState::STABLE)
        .coordinator(kafka::Node { 1, QStringLiteral("broker"), 9092, std::nullopt })
        .build();
}

struct Fixture : orvanta::gui::test::PanelFixture
{
    Fixture()
        : groupsFacade(store)
        , panelServices(
              orvanta::gui::panels::consumers::Services::from(services().consumerGroupsFacade(&groupsFacade).build()))
    { }
    // The body runs before any member is destroyed, so calls still under way finish while the
    // facade exists.
    ~Fixture() { waitIdle(); }

    // The macro keeps processing events while it waits. After 5 seconds it records a failure and
    // returns from this function only, so the calling test carries on.
    void waitIdle() { QTRY_VERIFY_WITH_TIMEOUT(idle(), 5000); }

    // Ids come in the order of the store's list, unsorted.
    QStringList storeIds()
    {
        QStringList ids;
        for (const auto& g : store.getClusterConsumers(context)->items())
            ids << g.getGroupId();
        return ids;
    }

    ClusterContext& context = cluster;
    // Must stay declared before panelServices, which is built with this object's address; members
    // are initialised in declaration order.
    orvanta::tests::FakeConsumerGroupsFacade groupsFacade;
    orvanta::gui::panels::consumers::Services panelServices;
};

} // namespace consumertest
