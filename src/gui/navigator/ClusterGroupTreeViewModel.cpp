/*
 * Keeps one selected tree node and the state store's active cluster in step, in both directions. A
 * new active cluster arrives through the subscription and brings back the node remembered for it;
 * a selection made here is written back as remembered node and active cluster. The item model
 * reports added, edited, removed and connected clusters by signals, which end in the same
 * selection code. What stops the two directions from chasing each other is m_currentCluster, the
 * active cluster last taken over from the store.
 */
#include "gui/navigator/ClusterGroupTreeViewModel.h"

#include "gui/connection/ConnectDisconnectClusterAction.h"
#include "gui/navigator/ClusterTreeItemModel.h"
#include "logic/state/OrvantaStateManager.h"

#include <QtCore/QLocale>
#include <algorithm>

namespace orvanta::gui::navigator {

namespace {

// Applied to both sides of the comparison: the filter " Prod " becomes "prod" and matches
// "My-Production". A filter of blanks becomes empty and matches every name.
QString normalisedName(const QString& text)
{
    return QLocale().toLower(text).trimmed();
}

} // namespace

ClusterGroupTreeViewModel::ClusterGroupTreeViewModel(const NavigatorServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
    auto& store = *m_services.getStateManager();
    // Takes over the present active cluster before the item model exists, so
    // onActiveClusterChanged() must not touch m_model.
    onActiveClusterChanged(store.activeClusterProperty().get());
    m_activeSubscription = store.activeClusterProperty().subscribe(
        [this](const std::optional<ClusterContext>& active) { onActiveClusterChanged(active); });

    m_model = new ClusterTreeItemModel(m_services, this);
    connect(m_model, &ClusterTreeItemModel::clusterNodeSet, this,
        &ClusterGroupTreeViewModel::setSelectedClusterGroupTreeNode);
    connect(m_model, &ClusterTreeItemModel::clustersRemoved, this, &ClusterGroupTreeViewModel::onClustersRemoved);
    connect(m_model, &ClusterTreeItemModel::clusterExpandedChanged, this,
        [this](const QModelIndex& clusterIndex, bool expanded) {
            if (expanded) {
                onClusterConnected(clusterIndex);
            }
        });
    connect(m_model, &QAbstractItemModel::modelReset, this, &ClusterGroupTreeViewModel::updateEmpty);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &ClusterGroupTreeViewModel::updateEmpty);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &ClusterGroupTreeViewModel::updateEmpty);
    // The item model filled itself in its constructor, before modelReset was connected, so the
    // first value is read by hand.
    m_empty = m_model->rowCount() == 0;
}

ClusterGroupTreeViewModel::~ClusterGroupTreeViewModel()
{
    m_activeSubscription.unsubscribe();
}

bool ClusterGroupTreeViewModel::isEmpty() const
{
    return m_empty;
}

void ClusterGroupTreeViewModel::updateEmpty()
{
    const bool empty = m_model->rowCount() == 0;
    if (empty != m_empty) {
        m_empty = empty;
        Q_EMIT emptyChanged(empty);
    }
}

bool ClusterGroupTreeViewModel::matchesFilter(const QString& filterText, const QString& clusterName)
{
    return filterText.isEmpty() || normalisedName(clusterName).contains(normalisedName(filterText));
}

bool ClusterGroupTreeViewModel::matchesFilter(const QString& clusterName) const
{
    return matchesFilter(m_filterText, clusterName);
}

void ClusterGroupTreeViewModel::setFilterText(const QString& text)
{
    if (text == m_filterText) {
        return;
    }
    m_filterText = text;
    Q_EMIT filterTextChanged(text);
}

void ClusterGroupTreeViewModel::setSelectedClusterGroupTreeNode(const std::shared_ptr<Node>& node)
{
    if (node == m_selected) {
        return;
    }
    // Stored before the signal goes out, so a listener that sets the same node again returns at
    // the check above.
    m_selected = node;
    Q_EMIT selectedClusterGroupTreeNodeChanged(node);
    onSelectedClusterTreeNodeModel(node);
}

void ClusterGroupTreeViewModel::onClustersRemoved(const QList<ClusterContext>& removed, bool noneLeft)
{
    const auto& selectedCluster = m_selected ? m_selected->getGroup().getClusterContext() : nullptr;
    const bool selectedGone = selectedCluster
        && std::any_of(removed.begin(), removed.end(),
            [&selectedCluster](const ClusterContext& cluster) { return selectedCluster->hasSameId(cluster); });
    // A removed cluster's node must not stay selected, nor the cluster active.
    if (selectedGone || noneLeft) {
        // Set directly, not through the setter: with nothing selected and no cluster left, the
        // setter would return early and the active cluster would stay.
        m_selected.reset();
        Q_EMIT selectedClusterGroupTreeNodeChanged(nullptr);
        onSelectedClusterTreeNodeModel(nullptr);
    }
}

void ClusterGroupTreeViewModel::onClusterConnected(const QModelIndex& clusterIndex)
{
    // The active cluster, connected while another cluster's tab shows, opens
    // its Topics so that the tab shown is the one the window's title names.
    const auto node = m_model->nodeAt(clusterIndex);
    const auto& context = node ? node->getGroup().getClusterContext() : nullptr;
    auto& store = *m_services.getStateManager();
    const auto active = store.activeClusterProperty().get();
    // The cluster row itself must be selected; a user who already stands on one of its sections is
    // not moved.
    if (!context || !active || !active->hasSameId(*context) || m_selected != node) {
        return;
    }
    const QList<ClusterContext> open = store.getOpenClusterTabs().items();
    if (open.isEmpty() || std::any_of(open.begin(), open.end(), [&context](const ClusterContext& tab) {
            return tab.hasSameId(*context);
        })) {
        return;
    }
    for (int row = 0; row < m_model->rowCount(clusterIndex); ++row) {
        const auto section = m_model->nodeAt(m_model->index(row, ClusterTreeItemModel::MainColumn, clusterIndex));
        if (section && section->getGroup().getType() == model::cluster::ClusterGroupHierarchyType::TOPICS) {
            setSelectedClusterGroupTreeNode(section);
            return;
        }
    }
}

void ClusterGroupTreeViewModel::onActiveClusterChanged(const std::optional<ClusterContext>& active)
{
    if (active) {
        const QVariant remembered = m_services.getStateManager()->getClusterGroupTreeNode(*active);
        std::shared_ptr<Node> node;
        if (remembered.canConvert<std::shared_ptr<Node>>()) {
            node = remembered.value<std::shared_ptr<Node>>();
        }
        // Compared by value too, so a remembered node that equals the selected one leaves the
        // selection alone.
        if (!m_selected || !node || !(*m_selected == *node)) {
            setSelectedClusterGroupTreeNode(node);
        }
    } else {
        setSelectedClusterGroupTreeNode(nullptr);
    }
    // Must come last. When the store goes from A to B, this still holds A during the selection
    // above, so onSelectedClusterTreeNodeModel() sees a mismatch and does not write the store's
    // own change back to it.
    m_currentCluster = active;
}

void ClusterGroupTreeViewModel::onSelectedClusterTreeNodeModel(const std::shared_ptr<Node>& node)
{
    auto& store = *m_services.getStateManager();
    if (store.activeClusterProperty().get() != m_currentCluster) {
        return;
    }
    if (node && node->getGroup().getClusterContext()) {
        const ClusterContext context = *node->getGroup().getClusterContext();
        // Remembered before the cluster becomes active, because onActiveClusterChanged() looks the
        // node up and would otherwise select an older one.
        store.setSelectedClusterTreeNode(context, QVariant::fromValue(node));
        store.setActiveCluster(context);
    } else {
        store.setActiveCluster(std::nullopt);
    }
}

void ClusterGroupTreeViewModel::connectOrDisconnect(const Node& node)
{
    const auto& context = node.getGroup().getClusterContext();
    if (!context) {
        return;
    }
    // The flag is read at the moment of the call, and the action gets its opposite: true to
    // connect, false to disconnect.
    const bool connected = context->getSuccessfulConnect()->get();
    connection::ConnectDisconnectClusterAction action(m_services.connectionServices(), !connected);
    action.execute();
}

} // namespace orvanta::gui::navigator
