#pragma once

#include "gui/action/StandardActions.h"
#include "gui/panels/PanelRegistry.h"
#include "gui/shell/ClusterTabHost.h"
#include "logic/injector/CoreServices.h"
#include "model/cluster/ClusterContext.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>
#include <functional>
#include <memory>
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
namespace orvanta::gui::action {
class SimpleCommand;
}
namespace orvanta::gui::keyboard {
class KeyBindingRepository;
}
namespace orvanta::gui::shell::sidepane {
class SidePane;
}

namespace orvanta::gui::shell {
class ClusterTab;
class MainToolBar;
} // namespace orvanta::gui::shell

namespace orvanta::logic::undo {
class CountingUndoManager;
class UndoRedoEvent;
} // namespace orvanta::logic::undo

namespace orvanta::gui::app {

// The content of the main window: menu bar and tool bar on top, below them
// the side pane and the tabs of the open clusters. Owns the life of the
// cluster tabs, keeps the state store's open tabs and active cluster in step,
// binds the window title, remembers the side-pane width and the window
// geometry, and loads the saved cluster definitions.
class OrvantaFrame : public QWidget, public shell::ClusterTabHost
{
    Q_OBJECT

public:
    // Makes the command of a menu entry or tool-bar button that the frame
    // does not own (quit, event log, the cluster navigator's commands); an
    // entry without command shows disabled.
    using CommandProvider = std::function<action::SimpleCommand*(action::StandardActions::Id)>;

    // The listener registered with the undo manager for each cluster tab:
    // it takes the undo/redo state events and acts on none. A child of its
    // tab, it leaves the undo manager's bus with the tab.
    class UndoRedoEventManager : public QObject
    {
    public:
        UndoRedoEventManager(logic::undo::CountingUndoManager& undoManager, QObject* tab);
        ~UndoRedoEventManager() override;
        void onUndoRedo(const logic::undo::UndoRedoEvent& event);
        // The events delivered so far.
        int received() const { return m_received; }

    private:
        logic::undo::CountingUndoManager& m_undoManager;
        int m_received = 0;
    };

    OrvantaFrame(QWidget* mainWindow, const logic::injector::CoreServices& coreServices,
        logic::cluster::ClusterConfigService& clusterConfigService, common::service::VeDialogService& dialogService);
    ~OrvantaFrame() override;

    // The commands of the menu and the tool bar (set before init).
    void setCommandProvider(CommandProvider commands) { m_commands = std::move(commands); }

    void init();
    void openTab(const model::cluster::ClusterContext& clusterContext);
    void addTab(shell::ClusterTab* tab, bool select) override;
    QList<shell::ClusterTab*> getClusterTabs() const;
    shell::ClusterTab* getClusterTabAt(int index) const;
    shell::ClusterTab* getClusterTab(const model::cluster::ClusterContext& clusterContext) const;
    void showLibraryTab(shell::ClusterTab* tab);
    void closeTabPredicate(bool confirm, const std::function<bool(shell::ClusterTab*)>& predicate);
    bool confirmClose(shell::ClusterTab* tab);
    QMenu* createTabContextMenuFor(shell::ClusterTab* tab);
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
    QTabWidget* tabPane() const override { return m_tabPane; }
    QSplitter* splitPane() const { return m_splitPane; }
    shell::sidepane::SidePane* sidePane() const { return m_sidePane; }
    shell::MainToolBar* toolBar() const { return m_toolBar; }
    QMenuBar* menuBar() const { return m_menuBar; }
    // The window-wide Close Tab shortcut (the key binding of Close Tab).
    QAction* closeTabShortcut() const { return m_closeTabShortcut; }
    const logic::injector::CoreServices& coreServices() const { return m_coreServices; }
    // What the cluster tabs can show; every panel registers itself in init().
    panels::PanelRegistry& panelRegistry() { return m_panels; }
    const panels::PanelRegistry& panelRegistry() const override { return m_panels; }
    common::service::VeDialogService& dialogService() const { return m_dialogService; }
    // The key bindings of the window, read from the preferences when the frame
    // is made and attached to the main window. A binding changed here holds
    // for the next key press and for the menus built afterwards.
    keyboard::KeyBindingRepository& keyBindings() const { return *m_keyBindings; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initLayout();
    QMenuBar* createMainMenu();
    void installCloseTabShortcut();
    void updateTitle();
    void syncOpenTabs();
    void onClusterListChanged(const QList<model::cluster::ClusterContext>& removed);
    void watchConnectionFlags();
    void onSelectedTabChanged();

    QWidget* m_mainWindow;
    logic::injector::CoreServices m_coreServices;
    logic::cluster::ClusterConfigService& m_clusterConfigService;
    common::service::VeDialogService& m_dialogService;
    QSplitter* m_splitPane;
    QTabWidget* m_tabPane = nullptr;
    shell::sidepane::SidePane* m_sidePane = nullptr;
    shell::MainToolBar* m_toolBar = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QAction* m_closeTabShortcut = nullptr;
    bool m_savingSidePaneWidth = false;
    bool m_dividerPlaced = false;
    QList<QMetaObject::Connection> m_flagConnections;
    CommandProvider m_commands;
    std::shared_ptr<keyboard::KeyBindingRepository> m_keyBindings;
    panels::PanelRegistry m_panels;
};

} // namespace orvanta::gui::app
