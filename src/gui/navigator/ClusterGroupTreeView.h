#pragma once

#include "gui/keyboard/WindowKeyBindings.h"
#include "gui/navigator/NavigatorServices.h"
#include "model/cluster/ClusterGroupTreeNode.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QTimer;
class QToolButton;
class QTreeView;

namespace orvanta::gui::navigator {

class ClusterGroupTreeViewModel;
class ClusterTreeFilterModel;
class ClusterTreeItemModel;

// The cluster navigator of the side pane: a filter field, the tree of saved
// clusters with their sections, and "New Connection". A double press on a
// cluster row, a click on its connection icon, Right on a disconnected and
// Left on a connected cluster row connect or disconnect it.
class ClusterGroupTreeView : public QWidget
{
    Q_OBJECT
    // The style sheet's colours of a connected cluster (bar and signal) and
    // of a disconnected one's signal.
    Q_PROPERTY(QColor connectedColor READ connectedColor WRITE setConnectedColor)
    Q_PROPERTY(QColor disconnectedColor READ disconnectedColor WRITE setDisconnectedColor)

public:
    ClusterGroupTreeView(
        const NavigatorServices& services, keyboard::SharedKeyBindings keys, QWidget* parent = nullptr);
    ~ClusterGroupTreeView() override;

    ClusterGroupTreeViewModel& viewModel() const { return *m_viewModel; }
    QTreeView* tree() const { return m_tree; }
    // The context menu of a row (an index of the tree's model); none for rows
    // other than clusters.
    QMenu* createContextMenuForGroup(const QModelIndex& row);
    QSize sizeHint() const override;

    QColor connectedColor() const { return m_connectedColor; }
    void setConnectedColor(const QColor& color);
    QColor disconnectedColor() const { return m_disconnectedColor; }
    void setDisconnectedColor(const QColor& color);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createNodes();
    void initialize();
    void runFilter();
    void selectNodeByTreeNode(const std::shared_ptr<model::cluster::ClusterGroupTreeNode>& node, bool expandParents);
    void updateSelection();
    void applyExpansion();
    void updatePlaceholder();
    void connectOrDisconnect(const QModelIndex& row);
    QModelIndex findProxyIndex(const model::cluster::ClusterGroupTreeNode& node) const;

    QColor m_connectedColor;
    QColor m_disconnectedColor;
    NavigatorServices m_services;
    keyboard::SharedKeyBindings m_keys;
    ClusterGroupTreeViewModel* m_viewModel = nullptr;
    ClusterTreeFilterModel* m_proxy = nullptr;
    QLineEdit* m_filterField = nullptr;
    QTreeView* m_tree = nullptr;
    QWidget* m_viewport = nullptr;
    QLabel* m_placeholder = nullptr;
    QToolButton* m_newButton = nullptr;
    QTimer* m_filterTimer = nullptr;
    bool m_filterRunning = false;
};

} // namespace orvanta::gui::navigator
