#pragma once

#include "model/cluster/ClusterContext.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QMenu;
class QMenuBar;
class QSplitter;
class QTabWidget;

namespace orvanta::common::service {
class VeDialogService;
}
namespace orvanta::logic::cluster {
class ClusterConfigService;
}
namespace orvanta::logic::injector {
class CoreServices;
}
namespace orvanta::gui::sidepane {
class SidePane;
}

namespace orvanta::gui {

class ClusterTab;
class MainToolBar;

// The content of the main window: menu bar and tool bar on top, below them
// the side pane and the tabs of the open clusters. Owns the life of the
// cluster tabs, keeps the state store's open tabs and active cluster in step,
// binds the window title, remembers the side-pane width and the window
// geometry, and loads the saved cluster definitions.
class OrvantaFrame : public QWidget
{
    Q_OBJECT

public:
    using MenuBarFactory = std::function<QMenuBar*(OrvantaFrame& frame, sidepane::SidePane& sidePane)>;
    // Asks whether to quit while tasks run; true for Yes (also when the
    // last task ended by itself), false for any other answer.
    using TaskWaitQuestion = std::function<bool(const QString& title, const QString& text)>;

    OrvantaFrame(QWidget* mainWindow, const logic::injector::CoreServices& coreServices,
        logic::cluster::ClusterConfigService& clusterConfigService, common::service::VeDialogService& dialogService);
    ~OrvantaFrame() override;

    // Where the main menu comes from (set before init).
    static void setMenuBarFactory(MenuBarFactory factory);
    void setTaskWaitQuestion(TaskWaitQuestion question) { m_taskWaitQuestion = std::move(question); }

    void init();
    void openTab(const model::cluster::ClusterContext& clusterContext);
    void addTab(ClusterTab* tab, bool select);
    QList<ClusterTab*> getClusterTabs() const;
    ClusterTab* getClusterTabAt(int index) const;
    ClusterTab* getClusterTab(const model::cluster::ClusterContext& clusterContext) const;
    void showLibraryTab(ClusterTab* tab);
    void closeTabPredicate(bool confirm, const std::function<bool(ClusterTab*)>& predicate);
    bool confirmClose(ClusterTab* tab);
    QMenu* createTabContextMenuFor(ClusterTab* tab);
    // The quit request: true when the program may quit (the geometry is then saved).
    bool close();
    void saveWindowState();
    void debugLogWindowState() const;
    void openClusterConfig();
    void loadClusterConfigSuccess(const QList<model::cluster::ClusterContext>& clusters);
    void updateSidePane();
    void setDividerPosition();
    void setupAllTables() { }

    // "Orvanta", "dev – Orvanta", "... – memory-stick mode".
    static QString titleFor(const std::optional<model::cluster::ClusterContext>& activeCluster, bool memoryStickMode);

    QWidget* mainWindow() const { return m_mainWindow; }
    QTabWidget* tabPane() const { return m_tabPane; }
    QSplitter* splitPane() const { return m_splitPane; }
    sidepane::SidePane* sidePane() const { return m_sidePane; }
    MainToolBar* toolBar() const { return m_toolBar; }
    QMenuBar* menuBar() const { return m_menuBar; }
    const logic::injector::CoreServices& coreServices() const { return m_coreServices; }
    common::service::VeDialogService& dialogService() const { return m_dialogService; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initLayout();
    void updateTitle();
    void syncOpenTabs();
    void onClusterListChanged(const QList<model::cluster::ClusterContext>& removed);
    void watchConnectionFlags();
    void onSelectedTabChanged();

    QWidget* m_mainWindow;
    const logic::injector::CoreServices& m_coreServices;
    logic::cluster::ClusterConfigService& m_clusterConfigService;
    common::service::VeDialogService& m_dialogService;
    QSplitter* m_splitPane;
    QTabWidget* m_tabPane = nullptr;
    sidepane::SidePane* m_sidePane = nullptr;
    MainToolBar* m_toolBar = nullptr;
    QMenuBar* m_menuBar = nullptr;
    bool m_savingSidePaneWidth = false;
    bool m_dividerPlaced = false;
    QList<QMetaObject::Connection> m_flagConnections;
    TaskWaitQuestion m_taskWaitQuestion;
};

} // namespace orvanta::gui
