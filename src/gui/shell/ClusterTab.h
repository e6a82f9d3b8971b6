#pragma once

#include "logic/injector/CoreServices.h"
#include "model/cluster/ClusterContext.h"
#include "model/cluster/ClusterGroupHierarchyType.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>
#include <functional>
#include <memory>

class QStatusBar;
class QVBoxLayout;

namespace orvanta::logic::injector {
class CoreServices;
}
namespace orvanta::logic::state {
class OrvantaStateManager;
}
namespace orvanta::logic::undo {
class CountingUndoManager;
}
namespace orvanta::model::cluster {
class ClusterGroupTreeNode;
}

namespace orvanta::gui::shell {

class ClusterTabHost;

// The main window's tab of one open cluster: one panel of the cluster at a
// time (following the navigator's selection), made on first use and kept,
// and a status bar that names the cluster and shows its connection.
class ClusterTab : public QWidget
{
    Q_OBJECT

public:
    using Type = model::cluster::ClusterGroupHierarchyType;

    // Adds itself to the host's tab pane and selects itself; its panels come
    // from the host's panel registry.
    ClusterTab(const model::cluster::ClusterContext& clusterContext, ClusterTabHost* host,
        const logic::injector::CoreServices& coreServices);
    ~ClusterTab() override;

    const model::cluster::ClusterContext& getClusterContext() const { return m_clusterContext; }
    logic::state::OrvantaStateManager& getStateManager() const { return m_stateManager; }
    // The bundle's undo manager (null when it has none); the tab itself does
    // not use it, the main window announces its state.
    logic::undo::CountingUndoManager* getUndoManager() const { return m_undoManager; }
    void setViewBasedOnType(Type type);
    QWidget* currentPanel() const { return m_panel; }
    QStatusBar* statusBar() const { return m_statusBar; }
    // "Cluster: <name>; status: connected|disconnected".
    QString statusText() const;

    // The tree node held in the state store's node value, if any.
    static std::shared_ptr<model::cluster::ClusterGroupTreeNode> treeNodeOf(const QVariant& value);

private:
    void setupMainPanel();
    void updateTabTitle();
    void feedData();

    model::cluster::ClusterContext m_clusterContext;
    ClusterTabHost* m_host;
    logic::injector::CoreServices m_coreServices;
    logic::undo::CountingUndoManager* m_undoManager;
    logic::state::OrvantaStateManager& m_stateManager;
    QVBoxLayout* m_layout = nullptr;
    QVBoxLayout* m_centreLayout = nullptr;
    QHash<int, QPointer<QWidget>> m_viewCache;
    QPointer<QWidget> m_panel;
    QStatusBar* m_statusBar = nullptr;
};

} // namespace orvanta::gui::shell
