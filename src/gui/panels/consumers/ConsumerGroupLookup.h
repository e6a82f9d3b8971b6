#pragma once

#include "logic/state/OrvantaStateManager.h"

#include <optional>

namespace orvanta::gui::panels::consumers {

// Finds the group a consumer-group command acts on in the state store.
class ConsumerGroupLookup
{
public:
    // The cluster's group of that id; none when the list does not hold it.
    static std::optional<pt::model::InternalConsumerGroup> byId(logic::state::OrvantaStateManager& store,
        const model::cluster::ClusterContext& cluster, const QString& groupId);
    // The group of the row (when given), else the cluster's selected group.
    static std::optional<pt::model::InternalConsumerGroup> target(logic::state::OrvantaStateManager& store,
        const model::cluster::ClusterContext& cluster, const std::optional<QString>& rowGroupId);
};

} // namespace orvanta::gui::panels::consumers
