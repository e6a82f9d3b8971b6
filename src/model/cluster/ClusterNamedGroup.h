#pragma once

#include "model/cluster/AbstractGroup.h"
#include "model/cluster/ClusterContext.h"
#include "model/cluster/ClusterGroupHierarchyType.h"

#include <memory>

namespace orvanta::model::cluster {

// The group of one navigator node: its kind and the cluster it belongs to
// (none for the root). Starts collapsed.
class ClusterNamedGroup : public AbstractGroup
{
public:
    // A group of a cluster; the owner is the cluster's identity. An empty icon
    // name means no icon.
    ClusterNamedGroup(ClusterGroupHierarchyType type, std::shared_ptr<ClusterContext> clusterContext,
        const QString& name, const QString& iconName);
    // A group without a cluster (the navigator's root).
    ClusterNamedGroup(ClusterGroupHierarchyType type, const QString& ownerId, const QString& name);
    ClusterNamedGroup(const ClusterNamedGroup&) = default;
    ClusterNamedGroup& operator=(const ClusterNamedGroup&) = default;

    ClusterGroupHierarchyType getType() const { return m_type; }
    const std::shared_ptr<ClusterContext>& getClusterContext() const { return m_clusterContext; }

private:
    ClusterGroupHierarchyType m_type;
    std::shared_ptr<ClusterContext> m_clusterContext;
};

} // namespace orvanta::model::cluster
