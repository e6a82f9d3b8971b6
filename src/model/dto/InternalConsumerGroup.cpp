/*
 * Assembles a consumer group from its description and two offset maps. create() converts the
 * members first, because the topic count needs their assignments, then calls the two static
 * calculations and hands everything to the builder. Both calculations depend only on their
 * arguments and can be used separately.
 */
#include "model/dto/InternalConsumerGroup.h"

#include <algorithm>

namespace orvanta::pt::model {

using Offsets = QMap<kafka::TopicPartition, std::int64_t>;

InternalConsumerGroup InternalConsumerGroup::create(const kafka::ConsumerGroupDescription& description,
    const Offsets& offsets, const std::optional<Offsets>& endOffsets)
{
    QList<InternalMember> members;
    members.reserve(description.members.size());
    for (const kafka::MemberDescription& member : description.members) {
        // groupInstanceId is optional in the description but a plain string here, so a member
        // without one gets the fallback text.
        members.append(InternalMember::builder()
                           .consumerId(member.consumerId)
                           .groupInstanceId(member.groupInstanceId.value_or(QString("")))
                           .clientId(member.clientId)
                           .host(member.host)
                           .assignment(member.assignment)
                           .build());
    }
    // The stored endOffsets map is empty when none were given, so the built group no longer shows
    // the difference between missing and empty end offsets.
    return builder()
        .groupId(description.groupId)
        .simple(description.isSimpleConsumerGroup)
        .members(members)
        .offsets(offsets)
        .endOffsets(endOffsets.value_or(Offsets()))
        .consumerLag(calculateConsumerLag(offsets, endOffsets))
        .topicNum(calculateTopicNum(offsets, members))
        .partitionAssignor(description.partitionAssignor)
        .state(description.state)
        .coordinator(description.coordinator)
        .build();
}

std::optional<std::int64_t> InternalConsumerGroup::calculateConsumerLag(
    const Offsets& offsets, const std::optional<Offsets>& endOffsets)
{
    // No commits means that the lag is unknown, which differs from 0. When commits exist but no
    // end offsets were given, the loop adds nothing and the result is 0.
    if (offsets.isEmpty())
        return std::nullopt;
    std::int64_t lag = 0;
    for (auto it = offsets.cbegin(); it != offsets.cend(); ++it) {
        if (!endOffsets)
            continue;
        // Example: commits of 90 and 120 against end offsets of 100 and 110 give 10 + 0 = 10; the
        // second partition does not reduce the sum.
        const auto end = endOffsets->constFind(it.key());
        if (end != endOffsets->cend())
            lag += std::max<std::int64_t>(0, end.value() - it.value());
    }
    return lag;
}

std::int32_t InternalConsumerGroup::calculateTopicNum(const Offsets& offsets, const QList<InternalMember>& members)
{
    // A set keeps a topic from counting once per partition. Commits on t1-0 and t1-1 with an
    // assignment of t1-1 and t2-0 give 2.
    QSet<QString> topics;
    for (auto it = offsets.cbegin(); it != offsets.cend(); ++it)
        topics.insert(it.key().topic);
    for (const InternalMember& member : members) {
        for (const kafka::TopicPartition& partition : member.getAssignment())
            topics.insert(partition.topic);
    }
    return static_cast<std::int32_t>(topics.size());
}

} // namespace orvanta::pt::model
