/*
 * Carries one consumer group's figures for a single topic. A field list feeds a macro that
 * supplies the storage and the builder, and create() fills that builder from a group description
 * and two offset maps.
 */
#pragma once

#include "kafka/model/ConsumerGroupDescription.h"
#include "kafka/model/Node.h"
#include "kafka/model/TopicPartition.h"
#include "model/support/ModelShapes.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <cstdint>
#include <optional>

namespace orvanta::pt::model {

// A consumer group as seen from one topic.
class InternalTopicConsumerGroup
{
// Each entry gives a field's name, its capitalised form and its type. The lag is optional so that
// an unknown lag stays distinct from a lag of 0.
#define INTERNAL_TOPIC_CONSUMER_GROUP_FIELDS(F)                                                                        \
    F(groupId, GroupId, QString)                                                                                       \
    F(members, Members, std::int32_t)                                                                                  \
    F(consumerLag, ConsumerLag, std::optional<std::int64_t>)                                                           \
    F(isSimple, IsSimple, bool)                                                                                        \
    F(partitionAssignor, PartitionAssignor, QString)                                                                   \
    F(state, State, std::optional<kafka::ConsumerGroupState>)                                                          \
    F(coordinator, Coordinator, std::optional<kafka::Node>)
    // The macro expands the list here, so the list can be undefined right after. create() depends
    // on the builder() that comes from it.
    ORVANTA_BUILT_VALUE(InternalTopicConsumerGroup, "InternalTopicConsumerGroup", INTERNAL_TOPIC_CONSUMER_GROUP_FIELDS)
#undef INTERNAL_TOPIC_CONSUMER_GROUP_FIELDS

public:
    // Reads the member made from the isSimple entry, so renaming that entry means changing this
    // accessor too.
    bool isSimple() const
    {
        return m_isSimple;
    }

    // members counts the members with a partition of the topic (exact,
    // case-sensitive name); the lag is over the topic's committed partitions.
    static InternalTopicConsumerGroup create(const QString& topic, const kafka::ConsumerGroupDescription& description,
        const QMap<kafka::TopicPartition, std::int64_t>& offsets,
        const QMap<kafka::TopicPartition, std::int64_t>& endOffsets);
};

} // namespace orvanta::pt::model
