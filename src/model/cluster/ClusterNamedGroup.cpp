#include "model/cluster/ClusterNamedGroup.h"

#include <stdexcept>

namespace orvanta::model::cluster {

namespace {

const ClusterContext& requireContext(const std::shared_ptr<ClusterContext>& context)
{
    if (!context)
        throw std::invalid_argument("clusterContext is marked non-null but is null");
    return *context;
}

} // namespace

ClusterNamedGroup::ClusterNamedGroup(ClusterGroupHierarchyType type, std::shared_ptr<ClusterContext> clusterContext,
    const QString& name, const QString& iconName)
    : AbstractGroup(requireContext(clusterContext).getId(), name)
    , m_type(type)
    , m_clusterContext(std::move(clusterContext))
{
    m_isExpanded = false;
    setIconName(iconName);
}

ClusterNamedGroup::ClusterNamedGroup(ClusterGroupHierarchyType type, const QString& ownerId, const QString& name)
    : AbstractGroup(ownerId, name)
    , m_type(type)
{
    m_isExpanded = false;
}

} // namespace orvanta::model::cluster
