/*
 * Plain data for one group in a group list.
 */
#pragma once

#include "kafka/model/ConsumerGroupState.h"

#include <optional>

namespace orvanta::pt::model::kafka {

struct ConsumerGroupListing
{
    QString groupId;
    bool isSimpleConsumerGroup = false;
    // An absent state is not the same as UNKNOWN, and the two compare unequal.
    std::optional<ConsumerGroupState> state;

    friend bool operator==(const ConsumerGroupListing&, const ConsumerGroupListing&) = default;
};

} // namespace orvanta::pt::model::kafka
