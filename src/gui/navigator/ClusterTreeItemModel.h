#pragma once

#include "common/binding/Subscription.h"
#include "gui/navigator/NavigatorServices.h"
#include "model/cluster/ClusterContext.h"
#include "model/cluster/ClusterGroupTreeNode.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QList>
#include <QtCore/QSortFilterProxyModel>
#include <memory>

namespace orvanta::common::binding {
template <typename T> struct ListChange;
}

namespace orvanta::pt::model {
class Statistics;
enum class ClusterFeature;
} // namespace orvanta::pt::model

namespace orvanta::gui::navigator {

class ClusterGroupTreeViewModel;

// The navigator's tree over the state store's cluster definitions: one row
// per cluster, in list order, each with its eight section rows; column 0 the
// row's text and icon, column 1 the connection icon of cluster rows.
// Definitions appended, replaced in place or removed change rows in place;
// anything else resets. A cluster row follows its cluster's connected flag
// (expanded while connected) and, on each connect, takes the cluster's
// features from the session service, which decide whether the optional
// sections can be used; while connected, it takes them again from every
// statistics refresh that succeeds.
class ClusterTreeItemModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    using Node = model::cluster::ClusterGroupTreeNode;
    using Type = model::cluster::ClusterGroupHierarchyType;
    using ClusterContext = model::cluster::ClusterContext;

    enum Column { MainColumn, ExpansionNodeColumn, ColumnCount };
    enum Role {
        // The row's node, a std::shared_ptr<ClusterGroupTreeNode>.
        NodeRole = Qt::UserRole + 1,
        // The node's ClusterGroupHierarchyType, as an int.
        TypeRole,
        StyleClassRole,
        // Whether the row's cluster row is expanded, which it is while connected.
        ConnectedRole,
        // The name of the row's cluster (the row's own name on a cluster row).
        ClusterNameRole,
        // The names of the cluster's features as its last connect reported them.
        FeaturesRole,
        // Whether the row can be used: false for optional sections the
        // cluster does not offer.
        SectionEnabledRole,
    };

    explicit ClusterTreeItemModel(const NavigatorServices& services, QObject* parent = nullptr);
    ~ClusterTreeItemModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The hidden root's node; replaced by every reset.
    std::shared_ptr<Node> rootNode() const;
    std::shared_ptr<Node> nodeAt(const QModelIndex& index) const;
    // The row of the node itself, or else of a node equal to it (whole subtree).
    QModelIndex indexOf(const Node& node, int column = MainColumn) const;

    static std::shared_ptr<Node> buildClusterGroupTreeNode(const ClusterContext& context);
    // The names of the section rows below each cluster row.
    static QStringList sectionNames();
    static QString styleClassOf(Type type);

Q_SIGNALS:
    void clusterExpandedChanged(const QModelIndex& clusterIndex, bool expanded);
    // One definition was appended or replaced in place; its new node.
    void clusterNodeSet(const std::shared_ptr<model::cluster::ClusterGroupTreeNode>& node);
    // Definitions left the list; the rows are gone.
    void clustersRemoved(const QList<model::cluster::ClusterContext>& removed, bool noneLeft);

private:
    struct Row;

    void onClustersChanged(const common::binding::ListChange<ClusterContext>& change);
    void resetClusters(const QList<ClusterContext>& clusters);
    void insertCluster(int position, const std::shared_ptr<Node>& node);
    void removeCluster(int position);
    int positionOfCluster(const ClusterContext& context) const;
    std::unique_ptr<Row> makeRow(std::shared_ptr<Node> node, Row* parent);
    void onConnectedChanged(Row* clusterRow, bool connected);
    void onStatisticsRead(const pt::model::Statistics& statistics);
    void setFeatures(Row* clusterRow, const QList<pt::model::ClusterFeature>& features);
    Row* rowOf(const QModelIndex& index) const;
    QModelIndex indexOfRow(const Row* row, int column = MainColumn) const;

    NavigatorServices m_services;
    std::unique_ptr<Row> m_root;
    common::binding::Subscription m_listSubscription;
};

// Applies the view model's filter; a row stays while it or a descendant matches.
class ClusterTreeFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ClusterTreeFilterModel(ClusterGroupTreeViewModel& viewModel, QObject* parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    ClusterGroupTreeViewModel& m_viewModel;
};

} // namespace orvanta::gui::navigator
