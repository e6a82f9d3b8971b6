/*
 * Keeps the tabs of the open clusters, the widgets around them and the shared state store in step.
 * Control runs both ways: a tree node made active in the store opens or selects a tab, and a tab
 * selected by the user is written back as the active cluster, from which the window title follows.
 * Closing runs through closeTabPredicate, whether it starts from a tab's button, the context menu,
 * the shortcut, a changed cluster list or a connection flag going off. The constructor makes
 * little more than the splitter and the key bindings; init() builds the rest, so methods that
 * touch the tabs or the side pane need it to have run.
 */
#include "gui/app/OrvantaFrame.h"

#include "common/localization/Localization.h"
#include "common/logging/ExceptionLogging.h"
#include "common/service/VeDialogService.h"
#include "common/task/DefaultTaskExecutor.h"
#include "gui/action/ActionFactory.h"
#include "gui/action/ActionHelper.h"
#include "gui/action/CallbackCommand.h"
#include "gui/async/ViewTask.h"
#include "gui/keyboard/KeyBindingRepository.h"
#include "gui/keyboard/WindowKeyBindings.h"
#include "gui/navigator/ClusterCommands.h"
#include "gui/panels/Panels.h"
#include "gui/shell/ClusterTab.h"
#include "gui/shell/MainMenu.h"
#include "gui/shell/MainToolBar.h"
#include "gui/shell/sidepane/SidePane.h"
#include "gui/util/UiBindings.h"
#include "logic/cluster/ClusterConfigService.h"
#include "logic/injector/CoreServices.h"
#include "logic/state/OrvantaStateManager.h"
#include "logic/undo/CountingUndoManager.h"
#include "model/cluster/ClusterGroupTreeNode.h"
#include "preferences/GuiPreferences.h"
#include "preferences/InternalPreferences.h"
#include "preferences/OrvantaPreferences.h"

#include <QtCore/QEvent>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::app {

using common::localization::Localization;
using model::cluster::ClusterContext;

namespace {

// Joins the parts of the window title: an en dash with a blank on each side.
const QString kDash = QStringLiteral(" \u2013 ");

// Reads the user's bindings once, for the constructor. Without a preferences service the
// repository is made with no stored names or bindings passed in, so the frame has a repository in
// both cases.
std::shared_ptr<keyboard::KeyBindingRepository> storedKeyBindings(const logic::injector::CoreServices& core)
{
    if (auto* preferences = core.getPreferencesService()) {
        return std::make_shared<keyboard::KeyBindingRepository>(
            preferences->getKeyBindingNames(), preferences->getKeyBindings());
    }
    return std::make_shared<keyboard::KeyBindingRepository>();
}

} // namespace

// The tab widget, side pane, tool bar and menu bar stay null until init(). Members are initialised
// in the order the class declares them, so m_keyBindings has to stay declared ahead of m_panels,
// which is built from it.
OrvantaFrame::OrvantaFrame(QWidget* mainWindow, const logic::injector::CoreServices& coreServices,
    logic::cluster::ClusterConfigService& clusterConfigService, common::service::VeDialogService& dialogService)
    : QWidget(mainWindow)
    , m_mainWindow(mainWindow)
    , m_coreServices(coreServices)
    , m_clusterConfigService(clusterConfigService)
    , m_dialogService(dialogService)
    , m_splitPane(new QSplitter(Qt::Horizontal, this))
    , m_keyBindings(storedKeyBindings(coreServices))
    , m_panels(m_keyBindings)
{
    // Dialogs are owned by the main window: they find the bindings there.
    keyboard::WindowKeyBindings::attach(mainWindow ? mainWindow : this, m_keyBindings);
}

OrvantaFrame::~OrvantaFrame()
{
    // Qt would cut these only in the base class destructor, after this class's own members are
    // gone. The handlers run closeTabPredicate, which needs those members.
    for (const auto& connection : std::as_const(m_flagConnections)) {
        disconnect(connection);
    }
    // updateSidePane takes an empty pane out of the splitter and leaves it without a parent, so no
    // parent would delete it. A pane that still has a parent is deleted by that parent and must
    // not be deleted here too.
    if (m_sidePane && m_sidePane->parent() == nullptr) {
        delete m_sidePane;
    }
}

// Builds the title from the inside out. For a cluster named dev in memory-stick mode it goes from
// "Orvanta" to "Orvanta – memory-stick mode" and then to "dev – Orvanta – memory-stick mode".
QString OrvantaFrame::titleFor(const std::optional<ClusterContext>& activeCluster, bool memoryStickMode)
{
    QString title = QStringLiteral("Orvanta");
    if (memoryStickMode) {
        title += kDash + QStringLiteral("memory-stick mode");
    }
    if (activeCluster) {
        title = activeCluster->getClusterProperties().getName() + kDash + title;
    }
    return title;
}

// The order matters: the tab widget exists before the layout that places it, and the layout before
// the listeners that open, close and select tabs. Each listener reports later changes only, so the
// state at this moment is applied by separate calls.
void OrvantaFrame::init()
{
    auto& store = *m_coreServices.getStateManager();
    m_tabPane = new QTabWidget(this);
    m_tabPane->setObjectName(QStringLiteral("tabbedPane"));
    m_tabPane->setMovable(true);
    m_tabPane->setTabsClosable(true);
    m_tabPane->setDocumentMode(true);
    connect(m_tabPane, &QTabWidget::tabCloseRequested, this, [this](int index) {
        // The index becomes a tab at once, because indexes shift when tabs are moved or closed
        // while the question is open. For a page that is no cluster tab the pointer is null and
        // matches no candidate, so nothing closes.
        shell::ClusterTab* tab = getClusterTabAt(index);
        closeTabPredicate(true, [tab](shell::ClusterTab* candidate) { return candidate == tab; });
    });
    m_tabPane->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tabPane->tabBar(), &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        // A click beside the tabs gives -1, for which getClusterTabAt returns null and no menu
        // appears.
        const int index = m_tabPane->tabBar()->tabAt(position);
        if (shell::ClusterTab* tab = getClusterTabAt(index)) {
            QMenu* menu = createTabContextMenuFor(tab);
            menu->exec(m_tabPane->tabBar()->mapToGlobal(position));
            // exec() returns once the menu has closed. The menu is a child of the frame, so it
            // outlives a tab closed from it and would pile up with each right click if it were not
            // deleted here.
            menu->deleteLater();
        }
    });
    // Dragging a tab changes only the order, which neither addTab nor closeTabPredicate would
    // notice; the store's list follows the order of the tabs.
    connect(m_tabPane->tabBar(), &QTabBar::tabMoved, this, [this] { syncOpenTabs(); });

    initLayout();

    // Selecting a node in the store is what opens a tab. openTab looks for an existing tab first,
    // so choosing the same cluster again brings its tab to the front.
    util::UiBindings::onChange(store.activeClusterTreeNodeProperty(), this, [this](const QVariant& value) {
        const auto node = shell::ClusterTab::treeNodeOf(value);
        if (!node) {
            log()->debug("No active cluster tree node");
            return;
        }
        const auto& group = node->getGroup();
        // The root and a group without a cluster have no tab to show; choosing one leaves the tabs
        // and the active cluster as they are.
        if (!model::cluster::isClusterRoot(group.getType()) && group.getClusterContext()) {
            openTab(*group.getClusterContext());
        }
    });
    // Only the removed entries are handed on. Added ones are picked up because
    // onClusterListChanged ends by watching the flags of the whole list anew.
    util::UiBindings::onChange(store.getAllClusterConfigs(), this,
        [this](const common::binding::ListChange<ClusterContext>& change) { onClusterListChanged(change.removed); });
    // Covers the clusters already in the store; later lists are handled by onClusterListChanged.
    watchConnectionFlags();

    // Connected ahead of the undo handler below. Qt runs slots in the order of their connection,
    // so the store already names the new active cluster when the undo state is announced.
    connect(m_tabPane, &QTabWidget::currentChanged, this, [this] { onSelectedTabChanged(); });
    // Called by hand because the signal reports changes only; while no tab is open this sets the
    // active cluster to none.
    onSelectedTabChanged();
    // A cluster tab that becomes the selected one has its undo state announced.
    connect(m_tabPane, &QTabWidget::currentChanged, this, [this](int index) {
        if (auto* tab = getClusterTabAt(index); tab && tab->getUndoManager()) {
            tab->getUndoManager()->postUndoRedoEvent();
        }
    });

    // The title has two sources, the active cluster and the memory-stick switch. Each calls
    // updateTitle, which reads both again, so neither handler needs the value it is given.
    util::UiBindings::onChange(store.activeClusterProperty(), this, [this](const auto&) { updateTitle(); });
    if (auto* preferences = m_coreServices.getPreferencesService()) {
        connect(&preferences->getInternalPreferences(), &preferences::InternalPreferences::memoryStickModeChanged, this,
            [this] { updateTitle(); });
    }
    updateTitle();
}

// The side pane has to exist before createMainMenu, whose commands and bindings capture it, and
// the tab widget before it is added to the splitter. The command provider must be set by now, as
// the tool bar and the menu receive it here.
void OrvantaFrame::initLayout()
{
    setObjectName(QStringLiteral("frame"));
    m_splitPane->setObjectName(QStringLiteral("frameSplitPane"));
    m_splitPane->setChildrenCollapsible(false);
    const auto core = navigator::ClusterCommands::withDialogService(m_coreServices, m_dialogService);
    panels::registerAllPanels(m_panels, core);
    m_sidePane
        = new shell::sidepane::SidePane(*m_coreServices.getStateManager(), *m_coreServices.getPreferencesService(),
            shell::sidepane::SidePaneContentFactory(navigator::ClusterCommands::navigatorFactory(core, m_keyBindings)),
            m_splitPane);
    m_sidePane->setObjectName(QStringLiteral("sidePane"));
    m_toolBar = new shell::MainToolBar(this, m_coreServices, this, m_commands);
    m_menuBar = createMainMenu();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_menuBar);
    layout->addWidget(m_toolBar);
    m_splitPane->addWidget(m_tabPane);
    // Width gained when the window grows goes to the tabs, while updateSidePane gives the side
    // pane a factor of 0 when it inserts it.
    m_splitPane->setStretchFactor(m_splitPane->indexOf(m_tabPane), 1);
    connect(m_sidePane, &shell::sidepane::SidePane::panelsChanged, this, [this] { updateSidePane(); });
    // Applies the present number of panels, since the signal tells only of later changes. A pane
    // that starts empty is taken out of the splitter here.
    updateSidePane();
    if (m_mainWindow) {
        // Lets eventFilter see the first Show of the main window, the moment at which the divider
        // can be placed.
        m_mainWindow->installEventFilter(this);
    }
    installCloseTabShortcut();
    // Stores the width the user drags to. The flag is off until setDividerPosition has applied the
    // stored width, so that a provisional layout does not overwrite it. The index test makes sure
    // that the first size really is the side pane's.
    connect(m_splitPane, &QSplitter::splitterMoved, this, [this] {
        if (m_savingSidePaneWidth && m_splitPane->indexOf(m_sidePane) == 0) {
            m_coreServices.getPreferencesService()->getGuiPreferences().setSidePaneWidth(m_splitPane->sizes().value(0));
        }
    });
    // The stretch of 1 gives the splitter all the height that the menu bar and the tool bar leave.
    layout->addWidget(m_splitPane, 1);
}

// The menu reaches the side pane only through the callbacks filled in here, which keeps it free of
// the pane's type and lifetime.
QMenuBar* OrvantaFrame::createMainMenu()
{
    shell::MainMenu::SidePaneAccess access;
    // The callbacks may be called after the pane is gone; the guarded pointer is null then and
    // they do nothing.
    QPointer<shell::sidepane::SidePane> sidePane(m_sidePane);
    access.toggleCommandFor = [sidePane](preferences::SidePaneType type) -> action::SimpleCommand* {
        return new action::CallbackCommand([sidePane, type] {
            if (sidePane) {
                sidePane->toggle(type);
            }
        });
    };
    access.paneVisibleBinding = [sidePane](preferences::SidePaneType type) {
        // Starts with the present visibility, because panelsChanged tells only of later changes.
        auto binding = std::make_shared<util::BooleanBinding>(sidePane && sidePane->isPaneVisible(type));
        // The slot holds the binding weakly. A shared pointer in it would keep the binding alive
        // as long as the connection, while the connection is meant to be cut when the binding
        // goes, so neither would end before the pane does.
        std::weak_ptr<util::BooleanBinding> weak = binding;
        const QMetaObject::Connection connection = connect(
            sidePane.data(), &shell::sidepane::SidePane::panelsChanged, sidePane.data(), [weak, sidePane, type] {
                if (auto live = weak.lock(); live && sidePane) {
                    live->set(sidePane->isPaneVisible(type));
                }
            });
        // Hands the binding the means to cut the connection, so that menus built and dropped need
        // not leave slots behind on the pane.
        binding->addDependency(common::binding::Subscription([connection] { QObject::disconnect(connection); }));
        return binding;
    };
    access.visiblePanes = &m_coreServices.getStateManager()->getVisibleSidePaneComponents();
    return new shell::MainMenu(m_coreServices, m_commands, access, this);
}

// Makes Close Tab work from the keyboard without an open menu. It acts on the tab that is current
// when the key is pressed and does nothing if there is none.
void OrvantaFrame::installCloseTabShortcut()
{
    action::ActionFactory factory(*m_keyBindings);
    m_closeTabShortcut = factory.createMenuItem(QStringLiteral("closeTabShortcut"),
        action::StandardActions::CLOSE_CLUSTER_TAB, new action::CallbackCommand([this] {
            if (shell::ClusterTab* tab = getClusterTabAt(m_tabPane->currentIndex())) {
                // The tab may close by other means while the question is open. The pointer turns
                // null then and equals no candidate, since candidates are never null.
                QPointer<shell::ClusterTab> guarded(tab);
                closeTabPredicate(true, [guarded](shell::ClusterTab* candidate) { return candidate == guarded; });
            }
        }),
        this);
    // With this context the key works wherever the focus is in the window. The action must also be
    // added to a widget, as below, or Qt would not react to its shortcut.
    m_closeTabShortcut->setShortcutContext(Qt::WindowShortcut);
    addAction(m_closeTabShortcut);
}

// Places the divider once, at the first Show of the main window. The flag is set before the call
// is queued, so a window hidden and shown again keeps the divider where the user left it.
bool OrvantaFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_mainWindow && event->type() == QEvent::Show && !m_dividerPlaced) {
        m_dividerPlaced = true;
        // Queued so that it runs after Qt has finished showing the window, when the splitter has
        // its real width. The event itself is only watched and goes on as usual.
        QMetaObject::invokeMethod(
            this, [this] { setDividerPosition(); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void OrvantaFrame::updateTitle()
{
    if (!m_mainWindow) {
        return;
    }
    auto* preferences = m_coreServices.getPreferencesService();
    // Without a preferences service the mode counts as off.
    const bool portable = preferences && preferences->getInternalPreferences().memoryStickMode();
    m_mainWindow->setWindowTitle(titleFor(m_coreServices.getStateManager()->activeClusterProperty().get(), portable));
}

// Keeps the pane in the splitter exactly while it has panels. It may be called at any time after
// the pane exists; if the pane is already where its count wants it, the layout is left alone.
void OrvantaFrame::updateSidePane()
{
    const bool inSplitPane = m_splitPane->indexOf(m_sidePane) >= 0;
    if (m_sidePane->count() == 0) {
        // With the pane gone, a moved divider says nothing about its width. setDividerPosition
        // switches saving on again when the pane is back.
        m_savingSidePaneWidth = false;
        if (inSplitPane) {
            m_sidePane->hide();
            // Leaves the pane without an owner until it is inserted again; the destructor deletes
            // it if that never happens.
            m_sidePane->setParent(nullptr);
        }
        return;
    }
    if (!inSplitPane) {
        // Index 0 puts the pane left of the tabs. setDividerPosition and the splitterMoved handler
        // both rely on that index.
        m_splitPane->insertWidget(0, m_sidePane);
        m_splitPane->setStretchFactor(0, 0);
        // The pane was hidden when it was taken out, and inserting it does not undo an explicit
        // hide().
        m_sidePane->show();
        setDividerPosition();
    }
}

// Applies the stored pane width. With a splitter 1200 wide and 300 stored the sizes become 300 and
// 900. If the pane needs at least 200 and asks for 250, a stored 100 is replaced and the sizes
// become 250 and 950.
void OrvantaFrame::setDividerPosition()
{
    // Before the window is visible the splitter's width means nothing, so the call does nothing
    // and saving stays off; the first Show brings another call through eventFilter.
    if (!m_mainWindow || !m_mainWindow->isVisible() || m_sidePane->count() == 0
        || m_splitPane->indexOf(m_sidePane) != 0) {
        return;
    }
    auto& gui = m_coreServices.getPreferencesService()->getGuiPreferences();
    const int total = std::max(m_splitPane->width(), 1);
    int width = int(gui.sidePaneWidth());
    // A width below what the pane needs (the first run's default) gives the
    // pane the width its content asks for.
    if (width < m_sidePane->minimumSizeHint().width()) {
        width = m_sidePane->sizeHint().width();
    }
    // In a window narrower than the stored width the pane gets at most the whole splitter and the
    // tabs' share stops at 0 instead of going negative.
    width = std::clamp(width, 0, total);
    m_splitPane->setSizes({ width, std::max(total - width, 0) });
    // From here on a moved divider is the user's choice and is stored.
    m_savingSidePaneWidth = true;
}

// Copies the open clusters to the store in tab order. The comparison includes the order, so a
// dragged tab counts as a change, while an equal list is not set again and its listeners are not
// stirred for nothing.
void OrvantaFrame::syncOpenTabs()
{
    QList<ClusterContext> open;
    for (shell::ClusterTab* tab : getClusterTabs()) {
        open.append(tab->getClusterContext());
    }
    auto& list = m_coreServices.getStateManager()->getOpenClusterTabs();
    if (list.items() != open) {
        list.setAll(open);
    }
}

// With no page left there is no active cluster. A page that is not a cluster tab leaves the last
// active cluster in place.
void OrvantaFrame::onSelectedTabChanged()
{
    auto& store = *m_coreServices.getStateManager();
    QWidget* current = m_tabPane->currentWidget();
    if (current == nullptr) {
        store.setActiveCluster(std::nullopt);
    } else if (auto* tab = qobject_cast<shell::ClusterTab*>(current)) {
        store.setActiveCluster(tab->getClusterContext());
    }
}

// Shows the cluster's tab if one is open, found by id, or else makes a new one. A context with a
// null id matches no tab, so for it a new tab is made at each call.
void OrvantaFrame::openTab(const ClusterContext& clusterContext)
{
    log()->debug("Opening tab for: {}", clusterContext.getIdName());
    if (shell::ClusterTab* tab = getClusterTab(clusterContext)) {
        log()->debug("Showing tab for: {}", clusterContext.getIdName());
        showLibraryTab(tab);
        return;
    }
    log()->debug("Opening new tab for: {}", clusterContext.getIdName());
    // The pointer is not kept: the tab is given this frame as its host, whose addTab puts a tab
    // into the tab widget.
    new shell::ClusterTab(clusterContext, this, m_coreServices);
}

void OrvantaFrame::addTab(shell::ClusterTab* tab, bool select)
{
    log()->debug("Adding tab to tabbedPane for: {}", tab->getClusterContext().getIdName());
    // Qt makes the first page of an empty tab widget current at once, so for the first tab the
    // active cluster is set here even when select is false.
    const int index = m_tabPane->addTab(tab, tab->getClusterContext().getClusterProperties().getName());
    // Comes before the selection, so that whoever reacts to the new active cluster already finds
    // it among the store's open tabs.
    syncOpenTabs();
    if (select) {
        m_tabPane->setCurrentIndex(index);
        m_tabPane->setFocus();
    }
    if (auto* undoManager = tab->getUndoManager()) {
        new UndoRedoEventManager(*undoManager, tab);
    }
}

OrvantaFrame::UndoRedoEventManager::UndoRedoEventManager(logic::undo::CountingUndoManager& undoManager, QObject* tab)
    : QObject(tab)
    , m_undoManager(undoManager)
{
    setObjectName(QStringLiteral("undoRedoEventManager"));
    // Registered under this object's address, the same key by which the destructor takes it off
    // the bus; otherwise the bus would keep a callback into a deleted object.
    m_undoManager.registerListener(this, [this](const logic::undo::UndoRedoEvent& event) { onUndoRedo(event); });
}

OrvantaFrame::UndoRedoEventManager::~UndoRedoEventManager()
{
    m_undoManager.eventBus().unregister(this);
}

void OrvantaFrame::UndoRedoEventManager::onUndoRedo(const logic::undo::UndoRedoEvent&)
{
    ++m_received;
}

// Lists the tabs from left to right and skips pages that are not cluster tabs. A position in this
// list is therefore not always an index of the tab widget.
QList<shell::ClusterTab*> OrvantaFrame::getClusterTabs() const
{
    QList<shell::ClusterTab*> tabs;
    for (int i = 0; i < m_tabPane->count(); ++i) {
        if (auto* tab = qobject_cast<shell::ClusterTab*>(m_tabPane->widget(i))) {
            tabs.append(tab);
        }
    }
    return tabs;
}

// Gives null for an index out of range, such as the -1 of an empty tab widget, and for a page of
// another type, so callers need only one test.
shell::ClusterTab* OrvantaFrame::getClusterTabAt(int index) const
{
    return qobject_cast<shell::ClusterTab*>(m_tabPane->widget(index));
}

// Compares ids instead of whole contexts, so a cluster whose properties were edited still finds
// its tab.
shell::ClusterTab* OrvantaFrame::getClusterTab(const ClusterContext& clusterContext) const
{
    if (clusterContext.getId().isNull()) {
        return nullptr;
    }
    for (shell::ClusterTab* tab : getClusterTabs()) {
        if (tab->getClusterContext().getId() == clusterContext.getId()) {
            return tab;
        }
    }
    return nullptr;
}

// Changing the page fires currentChanged, through which onSelectedTabChanged updates the store. If
// the tab is already current, nothing fires.
void OrvantaFrame::showLibraryTab(shell::ClusterTab* tab)
{
    m_tabPane->setCurrentWidget(tab);
}

// Closes each tab the predicate accepts. With confirm set the question is asked for each tab on
// its own: of three matching tabs, a Cancel on the second keeps that one and the third is still
// asked about.
void OrvantaFrame::closeTabPredicate(bool confirm, const std::function<bool(shell::ClusterTab*)>& predicate)
{
    // While a question is open, a tab may close by other means (its cluster
    // deleted or disconnected): one gone meanwhile is neither asked about nor
    // closed again.
    QList<QPointer<shell::ClusterTab>> tabs;
    // Works on a copy of the list, since removing a tab shifts the indexes of those after it.
    for (shell::ClusterTab* tab : getClusterTabs()) {
        tabs.append(tab);
    }
    // A closed tab leaves the tab widget at once but is deleted only later by the event loop, so a
    // live pointer alone does not prove that the tab is still open.
    const auto open = [this](shell::ClusterTab* tab) { return tab && m_tabPane->indexOf(tab) >= 0; };
    for (const QPointer<shell::ClusterTab>& tab : std::as_const(tabs)) {
        if (!open(tab) || !predicate(tab)) {
            continue;
        }
        // The second test is made after the answer, because the dialog runs an event loop in which
        // the tab may have gone.
        if (confirm && (!confirmClose(tab) || !open(tab))) {
            continue;
        }
        log()->debug("Closing tab for: {}", tab->getClusterContext().getIdName());
        // Done while the tab still exists, as both the state manager and the context are taken
        // from it.
        tab->getStateManager().clearClusterData(tab->getClusterContext());
        m_tabPane->removeTab(m_tabPane->indexOf(tab));
        // removeTab only takes the page out and does not delete it. Deletion waits for the event
        // loop, because the call may come from a handler that belongs to the tab itself.
        tab->deleteLater();
        // Inside the loop, so that the store is right even while the question for the next tab is
        // open.
        syncOpenTabs();
    }
}

bool OrvantaFrame::confirmClose(shell::ClusterTab*)
{
    // The dialog answers with the text of the button pressed, so the same translated text is used
    // for the button and for the comparison.
    const QString close = Localization::lang(QStringLiteral("Close"));
    const auto answer = m_dialogService.showCustomButtonDialogAndWait(
        common::service::VeDialogService::DialogKind::CONFIRMATION, Localization::lang(QStringLiteral("Are you sure?")),
        Localization::lang(QStringLiteral("Any retrieved data will be lost.")),
        { close, Localization::lang(QStringLiteral("Cancel")) });
    // A dialog closed without a choice keeps the tab and its data.
    return answer && *answer == close;
}

// Builds a new menu for one tab at each call. The frame is its parent, but the caller should
// delete it after use, as init() does.
QMenu* OrvantaFrame::createTabContextMenuFor(shell::ClusterTab* tab)
{
    using action::CallbackCommand;
    using action::StandardActions;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("clusterTabContextMenu"));
    action::ActionFactory factory(*m_keyBindings);
    QPointer<shell::ClusterTab> guarded(tab);
    QAction* closeTab = factory.createMenuItem(QStringLiteral("CLOSE_CLUSTER_TAB"), StandardActions::CLOSE_CLUSTER_TAB,
        new CallbackCommand([this, guarded] {
            closeTabPredicate(true, [guarded](shell::ClusterTab* candidate) { return candidate == guarded; });
        }),
        menu);
    // Some platforms hide shortcuts in context menus; this shows the key for Close Tab on all of
    // them.
    closeTab->setShortcutVisibleInContextMenu(true);
    auto* closeOthersCommand = new CallbackCommand([this, guarded] {
        closeTabPredicate(true, [guarded](shell::ClusterTab* candidate) { return candidate != guarded; });
    });
    closeOthersCommand->bindExecutable(action::ActionHelper::isOpenMultiTabs(m_tabPane));
    QAction* closeOthers = factory.createMenuItem(QStringLiteral("CLOSE_OTHER_CLUSTER_TABS"),
        StandardActions::CLOSE_OTHER_CLUSTER_TABS, closeOthersCommand, menu);
    QAction* closeAll
        = factory.createMenuItem(QStringLiteral("CLOSE_ALL_CLUSTER_TABS"), StandardActions::CLOSE_ALL_CLUSTER_TABS,
            new CallbackCommand([this] { closeTabPredicate(true, [](shell::ClusterTab*) { return true; }); }), menu);
    // Being the parent of an action only means owning it; this call puts the three into the menu,
    // in this order.
    menu->addActions({ closeTab, closeOthers, closeAll });
    return menu;
}

// Makes the connections anew for the whole list. The old ones are cut first, or a second call
// would leave a cluster with two handlers. A cluster without a flag is passed over.
void OrvantaFrame::watchConnectionFlags()
{
    for (const auto& connection : std::as_const(m_flagConnections)) {
        disconnect(connection);
    }
    m_flagConnections.clear();
    for (const ClusterContext& cluster : m_coreServices.getStateManager()->getAllClusterConfigs().items()) {
        if (auto* flag = cluster.getSuccessfulConnect()) {
            // The handler keeps its own copy of the cluster, because the list entry may be
            // replaced while the connection lives. Only a change to off closes tabs, and without a
            // question.
            m_flagConnections << connect(
                flag, &model::support::ObservableBool::changed, this, [this, cluster](bool on) {
                    if (!on) {
                        closeTabPredicate(false,
                            [&cluster](shell::ClusterTab* tab) { return tab->getClusterContext().hasSameId(cluster); });
                    }
                });
        }
    }
}

void OrvantaFrame::onClusterListChanged(const QList<ClusterContext>& removed)
{
    const QList<ClusterContext> all = m_coreServices.getStateManager()->getAllClusterConfigs().items();
    // A removed or replaced definition closes its tab; one that came back
    // unchanged (the whole list set anew) does not.
    for (const ClusterContext& cluster : removed) {
        // Compares whole definitions. If B is edited into B2 with the same id, B is removed and
        // not found in the new list, so its tab closes although the id is still there.
        if (!all.contains(cluster)) {
            closeTabPredicate(
                false, [&cluster](shell::ClusterTab* tab) { return tab->getClusterContext().hasSameId(cluster); });
        }
    }
    // A second pass, by id and from the side of the tabs: it closes a tab whose cluster is not in
    // the list even if it was not named among the removed.
    closeTabPredicate(false, [&all](shell::ClusterTab* tab) {
        return std::none_of(all.begin(), all.end(),
            [tab](const ClusterContext& cluster) { return cluster.hasSameId(tab->getClusterContext()); });
    });
    // Comes last, so that the connections belong to the entries of the new list.
    watchConnectionFlags();
}

// Waits for running tasks first and saves the geometry only once the answer is to quit, so a
// refused quit changes nothing.
bool OrvantaFrame::close()
{
    auto& store = *m_coreServices.getStateManager();
    if (store.getAnyTaskRunning().get()) {
        const QString title = Localization::lang(QStringLiteral("Please wait..."));
        const QString text = Localization::lang(QStringLiteral("Waiting for background tasks to finish. Quit anyway?"));
        // Ends with Yes by itself once the last task has ended.
        if (!m_dialogService.showBackgroundProgressDialogAndWait(
                title, text, store.getBackgroundTasks(), store.getAnyTaskRunning())) {
            return false;
        }
    }
    saveWindowState();
    return true;
}

void OrvantaFrame::saveWindowState()
{
    if (!m_mainWindow) {
        return;
    }
    auto& gui = m_coreServices.getPreferencesService()->getGuiPreferences();
    // The normal geometry, also while maximised or in full screen, so that
    // leaving those states later restores the user's own size. The position
    // is the frame's, as move() takes it back.
    const bool special = m_mainWindow->isMaximized() || m_mainWindow->isFullScreen();
    // The width of the window frame at the left and top. With pos() at 100,100 and the client area
    // at 108,131 it is 8,31; a normal client corner at 300,200 is then stored as position 292,169.
    const QPoint frameOffset = m_mainWindow->geometry().topLeft() - m_mainWindow->pos();
    const QRect client = special ? m_mainWindow->normalGeometry() : m_mainWindow->geometry();
    const QPoint position = client.topLeft() - frameOffset;
    gui.setMainWindowPosX(position.x());
    gui.setMainWindowPosY(position.y());
    gui.setMainWindowSizeX(client.width());
    gui.setMainWindowSizeY(client.height());
    gui.setWindowMaximised(m_mainWindow->isMaximized());
    gui.setWindowFullscreen(m_mainWindow->isFullScreen());
    debugLogWindowState();
}

// Tests the log level first, so that the values are not turned into text when nobody will see
// them.
void OrvantaFrame::debugLogWindowState() const
{
    if (!log()->should_log(spdlog::level::debug) || !m_mainWindow) {
        return;
    }
    const QRect g(m_mainWindow->pos(), m_mainWindow->size());
    using preferences::OrvantaPreferences;
    log()->debug("SCREEN DATA:mainStage.WINDOW_MAXIMISED: {}\nmainStage.POS_X: {}\nmainStage.POS_Y: {}\n"
                 "mainStage.SIZE_X: {}\nmainStages.SIZE_Y: {}\n",
        m_mainWindow->isMaximized() ? "true" : "false", OrvantaPreferences::doubleToText(g.x()),
        OrvantaPreferences::doubleToText(g.y()), OrvantaPreferences::doubleToText(g.width()),
        OrvantaPreferences::doubleToText(g.height()));
}

// The work captures the preferences and the service but not the frame; only the success callback
// touches the frame. If loading fails, the error is logged and the store's list stays as it was.
void OrvantaFrame::openClusterConfig()
{
    auto* preferences = m_coreServices.getPreferencesService();
    auto& service = m_clusterConfigService;
    async::TaskRunner(async::TaskServices::from(m_coreServices), async::Mask::None)
        .run(
            this, QString(),
            [preferences, &service] {
                const bool portable = preferences->getInternalPreferences().memoryStickMode();
                // A first start may bring definitions to begin with (scripts/run
                // offers the dev cluster's); they are imported only while the
                // user has none.
                const QString seed = qEnvironmentVariable(logic::cluster::ClusterConfigService::kSeedVariable);
                if (!seed.isEmpty()) {
                    // A seed that cannot be imported is logged here and goes no further, so the
                    // saved definitions below are still loaded.
                    try {
                        service.seedIfEmpty(portable, seed);
                    } catch (const std::exception&) {
                        common::logging::logException(*log(), spdlog::level::err,
                            QStringLiteral("Could not import the cluster seed file"), std::current_exception());
                    }
                }
                // Read after the import, so that definitions just brought in are part of the
                // result.
                return service.getSavedClusterConfigs(portable);
            },
            [this](const QList<ClusterContext>& clusters) { loadClusterConfigSuccess(clusters); }, QString(),
            [](std::exception_ptr error) {
                common::logging::logException(
                    *log(), spdlog::level::err, QStringLiteral("Error loading cluster config"), error);
            });
}

void OrvantaFrame::loadClusterConfigSuccess(const QList<ClusterContext>& clusters)
{
    // Setting the list fires the listener made in init(), which closes tabs whose cluster has gone
    // or changed and watches the connection flags of the new entries.
    m_coreServices.getStateManager()->getAllClusterConfigs().setAll(clusters);
}

} // namespace orvanta::gui::app
