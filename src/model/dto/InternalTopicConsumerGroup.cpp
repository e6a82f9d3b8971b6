/*
 * Builds the topic's view of a consumer group: it counts the members assigned to the topic, takes
 * the lag from InternalConsumerGroup and copies the rest of the description.
 */
#include "model/dto/InternalTopicConsumerGroup.h"

#include "model/dto/InternalConsumerGroup.h"

#include <algorithm>

namespace orvanta::pt::model {

InternalTopicConsumerGroup InternalTopicConsumerGroup::create(const QString& topic,
    const kafka::ConsumerGroupDescription& description, const QMap<kafka::TopicPartition, std::int64_t>& offsets,
    const QMap<kafka::TopicPartition, std::int64_t>& endOffsets)
{
    // A member counts once however many partitions of the topic it holds: {a-0, a-1}, {b-0} and {}
    // give 1 for topic a.
    const auto members = std::count_if(
        description.members.cbegin(), description.members.cend(), [&topic](const kafka::MemberDescription& member) {
            return std::any_of(member.assignment.cbegin(), member.assignment.cend(),
                [&topic](const kafka::TopicPartition& partition) { return partition.topic == topic; });
        });
    // The topic isn't passed to the lag calculation, so the caller must hand in offsets already
    // narrowed to it.
    return builder()
        .groupId(description.groupId)
        .members(static_cast<std::int32_t>(members))
        .consumerLag(InternalConsumerGroup::calculateConsumerLag(offsets, endOffsets))
        .isSimple(description.isSimpleConsumerGroup)
        .partitionAssignor(description.partitionAssignor)
        .state(description.state)
        .coordinator(description.coordinator)
        .build();
}

} // namespace orvanta::pt::model
