#include "model/cluster/ClusterGroupTreeNode.h"

namespace orvanta::model::cluster {

ClusterGroupTreeNode::ClusterGroupTreeNode(ClusterNamedGroup group)
    : m_group(std::move(group))
{ }

void ClusterGroupTreeNode::setGroup(ClusterNamedGroup group)
{
    m_group = std::move(group);
    notifyAboutDescendantChange(*this);
}

int ClusterGroupTreeNode::getDistanceFromParent() const
{
    const ClusterGroupTreeNode* parent = getParent();
    if (!parent)
        return 0;
    int counter = 1;
    for (const auto& child : parent->getChildren().items()) {
        if (child.get() == this)
            return counter;
        ++counter;
    }
    return counter;
}

bool operator==(const ClusterGroupTreeNode& a, const ClusterGroupTreeNode& b)
{
    if (!(a.m_group == b.m_group))
        return false;
    const auto& left = a.getChildren();
    const auto& right = b.getChildren();
    if (left.size() != right.size())
        return false;
    for (qsizetype i = 0; i < left.size(); ++i) {
        if (!(*left.at(i) == *right.at(i)))
            return false;
    }
    return true;
}

QString ClusterGroupTreeNode::toString() const
{
    return QStringLiteral("ClusterTreeNode{group=") + m_group.toString() + QLatin1Char('}');
}

} // namespace orvanta::model::cluster
