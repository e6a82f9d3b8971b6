/*
 * Holds the row tree that the cluster navigator shows, built in parallel to the tree of cluster
 * nodes. Each row owns its child rows and points back to its parent. A cluster row listens to its
 * connected flag: a change sets the expansion, and a connect then reads the cluster's features
 * from the session service. Section rows keep no features of their own but climb to their cluster
 * row for them, which decides whether they are disabled.
 */
#include "gui/navigator/ClusterGroupNodeViewModel.h"

#include "common/localization/Localization.h"
#include "common/service/VeDialogService.h"
#include "gui/connection/ConnectDisconnectClusterAction.h"
#include "gui/icon/IconTheme.h"
#include "logic/cluster/ClusterSessionService.h"
#include "logic/injector/CoreServices.h"
#include "pt/model/ClusterFeature.h"

#include <QtCore/QPointer>

namespace orvanta::gui::navigator {

using common::localization::Localization;
using pt::model::ClusterFeature;

ClusterGroupNodeViewModel::ClusterGroupNodeViewModel(
    const logic::injector::CoreServices& core, std::shared_ptr<Node> node, ClusterGroupNodeViewModel* parentRow)
    : m_core(core)
    , m_node(std::move(node))
    , m_parentRow(parentRow)
    , m_name(m_node->getGroup().getName())
{
    // Building a row builds the rows for its whole subtree. The raw back pointer stays valid
    // because the parent owns the child.
    for (const auto& child : m_node->getChildren()) {
        m_children.push_back(std::make_unique<ClusterGroupNodeViewModel>(core, child, this));
    }
    m_expanded = m_node->getGroup().isExpanded();
    // Only the cluster row follows the flag: its sections are shown through it
    // and read its features, so one connect makes one statistics load.
    const auto& context = m_node->getGroup().getClusterContext();
    if (context && isClusterRoot()) {
        connect(context->getSuccessfulConnect(), &model::support::ObservableBool::changed, this,
            &ClusterGroupNodeViewModel::onConnectedChanged);
    }
}

ClusterGroupNodeViewModel::~ClusterGroupNodeViewModel() = default;

ClusterGroupNodeViewModel* ClusterGroupNodeViewModel::childAt(int index) const
{
    return index >= 0 && index < childCount() ? m_children.at(size_t(index)).get() : nullptr;
}

int ClusterGroupNodeViewModel::indexOf(const ClusterGroupNodeViewModel* child) const
{
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == child) {
            return int(i);
        }
    }
    return -1;
}

// Changes the node and the row list at the same index so that the two stay parallel. An index of 9
// in a row with 2 children becomes 2, an append. No signal is sent from here.
void ClusterGroupNodeViewModel::insertChild(int index, std::shared_ptr<Node> node)
{
    index = std::clamp(index, 0, childCount());
    m_node->addChild(node, index);
    m_children.insert(m_children.begin() + index, std::make_unique<ClusterGroupNodeViewModel>(m_core, node, this));
}

void ClusterGroupNodeViewModel::removeChildAt(int index)
{
    if (index < 0 || index >= childCount()) {
        return;
    }
    // The node goes first, while the row still holds it; after the erase this index would name the
    // next child or none.
    m_node->removeChild(*m_children.at(size_t(index))->m_node);
    m_children.erase(m_children.begin() + index);
}

QColor ClusterGroupNodeViewModel::getColor() const
{
    const auto& color = m_node->getGroup().getColor();
    return color ? QColor(*color) : icon::IconTheme::getDefaultGroupColor();
}

// Tries the group's own icon, then the default group icon, both in the row's colour. An unknown
// icon name also ends at the default, and without that the icon is empty.
QIcon ClusterGroupNodeViewModel::getIcon() const
{
    const auto& name = m_node->getGroup().getIconName();
    if (name && !name->isEmpty()) {
        if (auto found = icon::IconTheme::findIcon(*name, getColor())) {
            return found->toIcon();
        }
    }
    if (auto fallback = icon::IconTheme::findIcon(QStringLiteral("DEFAULT_GROUP_ICON_COLORED"), getColor())) {
        return fallback->toIcon();
    }
    return {};
}

// Starts at the row itself, so a cluster row finds itself and a section its cluster. The invisible
// root has none, and the feature queries then answer false.
const ClusterGroupNodeViewModel* ClusterGroupNodeViewModel::clusterRow() const
{
    for (const auto* row = this; row; row = row->m_parentRow) {
        if (row->isClusterRoot()) {
            return row;
        }
    }
    return nullptr;
}

bool ClusterGroupNodeViewModel::isSchemaRegistry() const
{
    const auto* row = clusterRow();
    return row && row->m_schemaRegistry;
}

bool ClusterGroupNodeViewModel::isKsqlDb() const
{
    const auto* row = clusterRow();
    return row && row->m_ksqlDb;
}

bool ClusterGroupNodeViewModel::isKafkaConnect() const
{
    const auto* row = clusterRow();
    return row && row->m_kafkaConnect;
}

bool ClusterGroupNodeViewModel::isAcl() const
{
    return false;
}

// Only the optional sections can be disabled; rows of the other types stay enabled.
bool ClusterGroupNodeViewModel::isRowDisabled() const
{
    switch (getType()) {
    case Type::SCHEMA_REGISTRY:
        return !isSchemaRegistry();
    case Type::KSQLDB:
        return !isKsqlDb();
    case Type::KAFKA_CONNECT:
        return !isKafkaConnect();
    case Type::ACL:
        return !isAcl();
    default:
        return false;
    }
}

void ClusterGroupNodeViewModel::onConnectedChanged(bool connected)
{
    m_expanded = connected;
    m_node->getGroup().setExpanded(connected);
    // Expansion is announced before the features are read, so listeners learn of changed section
    // states from featuresChanged, which follows.
    Q_EMIT expandedChanged(connected);
    if (connected) {
        loadStatistics();
    }
}

void ClusterGroupNodeViewModel::loadStatistics()
{
    // The session read the statistics while connecting; their features tell
    // which sections the cluster offers.
    const auto context = m_node->getGroup().getClusterContext();
    auto* session = m_core.getClusterSessionService();
    if (!context || !session) {
        return;
    }
    // All three flags are replaced before the signal, so a listener never sees a mix of two loads.
    // A disconnect does not come here and leaves the last values in place.
    const auto features = session->features(*context);
    m_schemaRegistry = features.contains(ClusterFeature::SCHEMA_REGISTRY);
    m_ksqlDb = features.contains(ClusterFeature::KSQL_DB);
    m_kafkaConnect = features.contains(ClusterFeature::KAFKA_CONNECT);
    Q_EMIT featuresChanged();
}

void ClusterGroupNodeViewModel::connectOrDisconnect()
{
    const auto& context = m_node->getGroup().getClusterContext();
    if (!context) {
        return;
    }
    // The flag is read at the moment of the call and the opposite is requested: a connected
    // cluster gets the action with false, which disconnects.
    const bool connected = context->getSuccessfulConnect()->get();
    connection::ConnectDisconnectClusterAction action(m_core, !connected);
    action.execute();
}

} // namespace orvanta::gui::navigator
