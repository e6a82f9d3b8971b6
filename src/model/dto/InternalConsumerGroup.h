#pragma once

#include "kafka/model/ConsumerGroupDescription.h"
#include "kafka/model/Node.h"
#include "kafka/model/TopicPartition.h"
#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <cstdint>
#include <optional>

namespace orvanta::pt::model {

// One consumer group: its members, committed and end offsets, lag and the
// number of topics it touches.
class InternalConsumerGroup
{
public:
    class InternalMember
    {
#define INTERNAL_MEMBER_FIELDS(F)                                                                                      \
    F(consumerId, ConsumerId, QString)                                                                                 \
    F(groupInstanceId, GroupInstanceId, QString)                                                                       \
    F(clientId, ClientId, QString)                                                                                     \
    F(host, Host, QString)                                                                                             \
    F(assignment, Assignment, QSet<kafka::TopicPartition>)
        ORVANTA_BUILT_VALUE(InternalMember, "InternalConsumerGroup.InternalMember", INTERNAL_MEMBER_FIELDS)
#undef INTERNAL_MEMBER_FIELDS
    };

#define INTERNAL_CONSUMER_GROUP_FIELDS(F)                                                                              \
    F(groupId, GroupId, QString)                                                                                       \
    F(simple, Simple, bool)                                                                                            \
    F(members, Members, QList<InternalMember>)                                                                         \
    F(offsets, Offsets, QMap<kafka::TopicPartition, std::int64_t>)                                                     \
    F(endOffsets, EndOffsets, QMap<kafka::TopicPartition, std::int64_t>)                                               \
    F(consumerLag, ConsumerLag, std::optional<std::int64_t>)                                                           \
    F(topicNum, TopicNum, std::int32_t)                                                                                \
    F(partitionAssignor, PartitionAssignor, QString)                                                                   \
    F(state, State, std::optional<kafka::ConsumerGroupState>)                                                          \
    F(coordinator, Coordinator, std::optional<kafka::Node>)
    ORVANTA_BUILT_VALUE(InternalConsumerGroup, "InternalConsumerGroup", INTERNAL_CONSUMER_GROUP_FIELDS)
#undef INTERNAL_CONSUMER_GROUP_FIELDS

public:
    bool isSimple() const
    {
        return m_simple;
    }

    // offsets: the group's committed offsets; endOffsets: the end offsets of
    // those partitions.
    static InternalConsumerGroup create(const kafka::ConsumerGroupDescription& description,
        const QMap<kafka::TopicPartition, std::int64_t>& offsets,
        const std::optional<QMap<kafka::TopicPartition, std::int64_t>>& endOffsets);

    // Absent without committed offsets; else the sum over the committed
    // partitions of end offset minus committed offset. A partition without an
    // end offset adds nothing, and a committed offset past the end adds 0
    // (never a negative lag).
    static std::optional<std::int64_t> calculateConsumerLag(const QMap<kafka::TopicPartition, std::int64_t>& offsets,
        const std::optional<QMap<kafka::TopicPartition, std::int64_t>>& endOffsets);
    // Distinct topics of the committed partitions and of the members' assignments.
    static std::int32_t calculateTopicNum(
        const QMap<kafka::TopicPartition, std::int64_t>& offsets, const QList<InternalMember>& members);
};

} // namespace orvanta::pt::model
