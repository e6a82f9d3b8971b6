/*
 * Builds the group transfer objects from two sources, a full group and a group already narrowed to
 * one topic. Full groups go through convertToConsumerGroup, which toDetailsDto calls first to fill
 * the shared fields before it adds partition rows. Those rows come from two passes: committed
 * offsets create them, then member assignments add the consumer to them or create the ones still
 * lacking. The topic view sets its fields itself and shares just the coordinator and state
 * conversions. The methods keep no state between calls.
 */
#include "model/mapper/ConsumerGroupMapper.h"

#include <QtCore/QMap>
#include <algorithm>

namespace orvanta::pt::mapper {

using model::ConsumerGroupStateDTO;
using model::kafka::ConsumerGroupState;

model::BrokerDTO ConsumerGroupMapper::coordinatorOf(const model::kafka::Node& node)
{
    model::BrokerDTO broker;
    broker.setId(node.id);
    broker.setHost(node.host);
    broker.setPort(node.port);
    return broker;
}

// Returns the same dto it was given, so the caller keeps ownership and may pass a derived object,
// as toDetailsDto does.
model::ConsumerGroupDTO& ConsumerGroupMapper::convertToConsumerGroup(
    const model::InternalConsumerGroup& group, model::ConsumerGroupDTO& dto)
{
    dto.setGroupId(group.getGroupId());
    dto.setMembers(static_cast<qint32>(group.getMembers().size()));
    dto.setTopics(group.getTopicNum());
    dto.setSimple(group.isSimple());
    dto.setPartitionAssignor(group.getPartitionAssignor());
    // The lag is the group's own figure; it is not summed from the partition rows.
    dto.setConsumerLag(group.getConsumerLag());
    if (group.getState())
        dto.setState(mapConsumerGroupState(*group.getState()));
    if (group.getCoordinator())
        dto.setCoordinator(coordinatorOf(*group.getCoordinator()));
    return dto;
}

model::ConsumerGroupDetailsDTO ConsumerGroupMapper::toDetailsDto(const model::InternalConsumerGroup& group)
{
    model::ConsumerGroupDetailsDTO details;
    convertToConsumerGroup(group, details);

    // Keyed by topic and partition so that the member pass can find the rows of the offset pass;
    // the map's key order is also the order of the final list.
    QMap<model::kafka::TopicPartition, model::ConsumerGroupTopicPartitionDTO> rows;
    const auto& offsets = group.getOffsets();
    const auto& endOffsets = group.getEndOffsets();
    for (auto it = offsets.cbegin(); it != offsets.cend(); ++it) {
        model::ConsumerGroupTopicPartitionDTO row;
        row.setTopic(it.key().topic);
        row.setPartition(it.key().partition);
        row.setCurrentOffset(it.value());
        const auto end = endOffsets.constFind(it.key());
        if (end != endOffsets.cend()) {
            row.setEndOffset(end.value());
            // With end offset 120, a commit at 100 gives lag 20 and a commit at 130 gives 0
            // instead of -10.
            row.setConsumerLag(std::max<std::int64_t>(0, end.value() - it.value()));
        }
        rows.insert(it.key(), row);
    }
    for (const auto& member : group.getMembers()) {
        for (const model::kafka::TopicPartition& partition : member.getAssignment()) {
            // A partition that is assigned but has no commit gets a row without offsets or lag. An
            // existing row keeps its offsets and gains the consumer; if two members list the same
            // partition, the later one wins.
            auto row = rows.find(partition);
            if (row == rows.end()) {
                model::ConsumerGroupTopicPartitionDTO fresh;
                fresh.setTopic(partition.topic);
                fresh.setPartition(partition.partition);
                // insert returns an iterator to the stored copy, so the two writes below reach the
                // map and not the local fresh.
                row = rows.insert(partition, fresh);
            }
            row->setConsumerId(member.getConsumerId());
            row->setHost(member.getHost());
        }
    }
    details.setPartitions(rows.values());
    return details;
}

model::ConsumerGroupDetailsDTO ConsumerGroupMapper::toDto(const model::InternalTopicConsumerGroup& group)
{
    model::ConsumerGroupDetailsDTO dto;
    dto.setGroupId(group.getGroupId());
    dto.setMembers(group.getMembers());
    dto.setTopics(1);
    dto.setSimple(group.isSimple());
    dto.setPartitionAssignor(group.getPartitionAssignor());
    // Unlike convertToConsumerGroup, a missing state is written as UNKNOWN here.
    dto.setState(mapConsumerGroupState(group.getState().value_or(ConsumerGroupState::UNKNOWN)));
    dto.setConsumerLag(group.getConsumerLag());
    if (group.getCoordinator())
        dto.setCoordinator(coordinatorOf(*group.getCoordinator()));
    return dto;
}

ConsumerGroupStateDTO ConsumerGroupMapper::mapConsumerGroupState(ConsumerGroupState state)
{
    switch (state) {
    case ConsumerGroupState::DEAD:
        return ConsumerGroupStateDTO::DEAD;
    case ConsumerGroupState::EMPTY:
        return ConsumerGroupStateDTO::EMPTY;
    case ConsumerGroupState::STABLE:
        return ConsumerGroupStateDTO::STABLE;
    case ConsumerGroupState::PREPARING_REBALANCE:
        return ConsumerGroupStateDTO::PREPARING_REBALANCE;
    case ConsumerGroupState::COMPLETING_REBALANCE:
        return ConsumerGroupStateDTO::COMPLETING_REBALANCE;
    // Any state without its own case ends as UNKNOWN, so a newly added constant needs a case to be
    // told apart.
    default:
        return ConsumerGroupStateDTO::UNKNOWN;
    }
}

} // namespace orvanta::pt::mapper
