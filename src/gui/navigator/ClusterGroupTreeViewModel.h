#pragma once

#include "common/binding/Subscription.h"
#include "gui/navigator/NavigatorServices.h"
#include "model/cluster/ClusterContext.h"
#include "model/cluster/ClusterGroupTreeNode.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <memory>
#include <optional>

namespace orvanta::gui::navigator {

class ClusterTreeItemModel;

// The model behind the cluster navigator: the tree of the state store's
// cluster definitions (its item model), a filter over cluster names, and the
// selected node kept in step with the store's active cluster both ways. A
// single new or edited definition ends up selected, a removed one never
// stays selected.
class ClusterGroupTreeViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterTextChanged)
    Q_PROPERTY(std::shared_ptr<model::cluster::ClusterGroupTreeNode> selectedClusterGroupTreeNode READ
            selectedClusterGroupTreeNode WRITE setSelectedClusterGroupTreeNode NOTIFY
                selectedClusterGroupTreeNodeChanged)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY emptyChanged)

public:
    using Node = model::cluster::ClusterGroupTreeNode;
    using ClusterContext = model::cluster::ClusterContext;

    explicit ClusterGroupTreeViewModel(const NavigatorServices& services, QObject* parent = nullptr);
    ~ClusterGroupTreeViewModel() override;

    // The tree; owned by this model.
    ClusterTreeItemModel* model() const { return m_model; }

    QString filterText() const { return m_filterText; }
    void setFilterText(const QString& text);
    // Whether the rows of a cluster of that name pass the filter: its
    // lower-cased name contains the lower-cased, trimmed filter text.
    bool matchesFilter(const QString& clusterName) const;
    static bool matchesFilter(const QString& filterText, const QString& clusterName);

    std::shared_ptr<Node> selectedClusterGroupTreeNode() const { return m_selected; }
    void setSelectedClusterGroupTreeNode(const std::shared_ptr<Node>& node);

    // No cluster definition: the view shows its placeholder.
    bool isEmpty() const;

    // Connects the active cluster when the node's cluster is disconnected,
    // otherwise disconnects it (after its question).
    void connectOrDisconnect(const Node& node);

Q_SIGNALS:
    void filterTextChanged(const QString& text);
    void selectedClusterGroupTreeNodeChanged(const std::shared_ptr<model::cluster::ClusterGroupTreeNode>& node);
    void emptyChanged(bool empty);

private:
    void onActiveClusterChanged(const std::optional<ClusterContext>& active);
    void onSelectedClusterTreeNodeModel(const std::shared_ptr<Node>& node);
    void onClustersRemoved(const QList<ClusterContext>& removed, bool noneLeft);
    void onClusterConnected(const QModelIndex& clusterIndex);
    void updateEmpty();

    NavigatorServices m_services;
    ClusterTreeItemModel* m_model = nullptr;
    QString m_filterText;
    std::shared_ptr<Node> m_selected;
    std::optional<ClusterContext> m_currentCluster;
    bool m_empty = true;
    common::binding::Subscription m_activeSubscription;
};

} // namespace orvanta::gui::navigator
