/*
 * Resolves a consumer group from the state store, either by id or from the cluster's current
 * selection.
 */
#include "gui/panels/consumers/ConsumerGroupLookup.h"

namespace orvanta::gui::panels::consumers {

std::optional<pt::model::InternalConsumerGroup> ConsumerGroupLookup::byId(
    logic::state::OrvantaStateManager& store, const model::cluster::ClusterContext& cluster, const QString& groupId)
{
    for (const auto& group : store.getClusterConsumers(cluster)->items()) {
        if (group.getGroupId() == groupId)
            return group;
    }
    return std::nullopt;
}

std::optional<pt::model::InternalConsumerGroup> ConsumerGroupLookup::target(logic::state::OrvantaStateManager& store,
    const model::cluster::ClusterContext& cluster, const std::optional<QString>& rowGroupId)
{
    // A given id that the list does not hold yields none, with no fall back to the selection, so a
    // row's command cannot land on another group.
    if (rowGroupId)
        return byId(store, cluster, *rowGroupId);
    return store.getSelectedConsumer(cluster)->get();
}

} // namespace orvanta::gui::panels::consumers
