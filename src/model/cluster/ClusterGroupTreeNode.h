#pragma once

#include "model/cluster/ClusterNamedGroup.h"
#include "model/support/TreeNode.h"

namespace orvanta::model::cluster {

// A node of the cluster navigator's tree.
class ClusterGroupTreeNode : public support::TreeNode<ClusterGroupTreeNode>
{
public:
    explicit ClusterGroupTreeNode(ClusterNamedGroup group);

    const ClusterNamedGroup& getGroup() const { return m_group; }
    ClusterNamedGroup& getGroup() { return m_group; }
    void setGroup(ClusterNamedGroup group);
    QString getName() const { return m_group.getName(); }

    // The position among the parent's children, from 1; 0 for a root.
    int getDistanceFromParent() const;

    // Equal groups and equal children, element by element (whole subtrees).
    friend bool operator==(const ClusterGroupTreeNode& a, const ClusterGroupTreeNode& b);
    // The group alone.
    size_t hashValue() const { return m_group.hashValue(); }
    QString toString() const;

private:
    ClusterNamedGroup m_group;
};

} // namespace orvanta::model::cluster
