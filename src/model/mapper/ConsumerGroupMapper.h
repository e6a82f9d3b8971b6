#pragma once

#include "kafka/model/ConsumerGroupState.h"
#include "model/dto/ConsumerGroupDTO.h"
#include "model/dto/ConsumerGroupDetailsDTO.h"
#include "model/dto/ConsumerGroupStateDTO.h"
#include "model/dto/InternalConsumerGroup.h"
#include "model/dto/InternalTopicConsumerGroup.h"

namespace orvanta::pt::mapper {

// Turns the consumer-group models into transfer objects for the views.
class ConsumerGroupMapper
{
public:
    // Fills the eight group fields of dto; a missing state or coordinator
    // leaves dto's value as it was.
    static model::ConsumerGroupDTO& convertToConsumerGroup(
        const model::InternalConsumerGroup& group, model::ConsumerGroupDTO& dto);
    // The group with one row per partition that has a committed offset or an
    // assigned member. An unknown end offset leaves endOffset and consumerLag
    // absent; a committed offset past the end gives lag 0.
    static model::ConsumerGroupDetailsDTO toDetailsDto(const model::InternalConsumerGroup& group);
    // A group as seen from one topic: topics 1, no partition rows.
    static model::ConsumerGroupDetailsDTO toDto(const model::InternalTopicConsumerGroup& group);
    static model::ConsumerGroupStateDTO mapConsumerGroupState(model::kafka::ConsumerGroupState state);

private:
    static model::BrokerDTO coordinatorOf(const model::kafka::Node& node);
};

} // namespace orvanta::pt::mapper
