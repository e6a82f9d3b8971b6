#pragma once

#include "logic/injector/CoreServices.h"
#include "model/cluster/ClusterGroupTreeNode.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QIcon>
#include <memory>
#include <vector>

namespace orvanta::logic::injector {
class CoreServices;
}

namespace orvanta::gui::navigator {

// One row of the cluster navigator: the invisible root, a cluster or one of
// its sections. A cluster row follows its cluster's connected flag (expanded
// while connected) and, on each connect, loads the cluster's statistics once
// to learn its optional features; section rows read those features from
// their cluster row.
class ClusterGroupNodeViewModel : public QObject
{
    Q_OBJECT

public:
    using Node = model::cluster::ClusterGroupTreeNode;
    using Type = model::cluster::ClusterGroupHierarchyType;

    ClusterGroupNodeViewModel(const logic::injector::CoreServices& core, std::shared_ptr<Node> node,
        ClusterGroupNodeViewModel* parentRow = nullptr);
    ~ClusterGroupNodeViewModel() override;

    const QString& getName() const { return m_name; }
    const std::shared_ptr<Node>& getClusterGroupNode() const { return m_node; }
    Type getType() const { return m_node->getGroup().getType(); }
    QString getDescription() const { return m_node->getGroup().getDescription().value_or(QString()); }
    QIcon getIcon() const;
    QColor getColor() const;

    ClusterGroupNodeViewModel* parentRow() const { return m_parentRow; }
    int childCount() const { return int(m_children.size()); }
    ClusterGroupNodeViewModel* childAt(int index) const;
    int indexOf(const ClusterGroupNodeViewModel* child) const;
    bool hasChildren() const { return !m_children.empty(); }
    // Inserts a node below this row's node and its row model; index clamped.
    void insertChild(int index, std::shared_ptr<Node> node);
    void removeChildAt(int index);

    bool isExpanded() const { return m_expanded; }
    bool isClusterRoot() const { return getType() == Type::CLUSTER_ROOT; }
    // Features reported by the last statistics load of the row's cluster.
    bool isSchemaRegistry() const;
    bool isKsqlDb() const;
    bool isKafkaConnect() const;
    bool isAcl() const;
    // Whether the view dims the row and refuses to select it.
    bool isRowDisabled() const;

    // Connects the active cluster when this row's cluster is disconnected,
    // otherwise disconnects it (after its question).
    void connectOrDisconnect();

Q_SIGNALS:
    void expandedChanged(bool expanded);
    void featuresChanged();

private:
    void onConnectedChanged(bool connected);
    void loadStatistics();
    const ClusterGroupNodeViewModel* clusterRow() const;

    logic::injector::CoreServices m_core;
    std::shared_ptr<Node> m_node;
    ClusterGroupNodeViewModel* m_parentRow;
    QString m_name;
    std::vector<std::unique_ptr<ClusterGroupNodeViewModel>> m_children;
    bool m_expanded = false;
    bool m_schemaRegistry = false;
    bool m_ksqlDb = false;
    bool m_kafkaConnect = false;
};

} // namespace orvanta::gui::navigator
