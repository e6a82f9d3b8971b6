// Opens the real main window with one cluster definition, opens that
// cluster's tab and writes <out>/main-window.png (main-window-<theme>.png
// with --theme light or dark). With --browse TOPIC it connects to the cluster
// (--bootstrap, the dev cluster's address by default), selects the topic in
// the topic list, searches its oldest messages and selects the first one;
// --new-page then shows the following page from its top; --to-end selects
// the last row, scrolled into view.
// With --brokers it connects the same way, opens the Brokers section and
// selects the first broker (--brokers-tab N shows its Nth lower tab).
// With --consumers GROUP it connects and shows the group in the Consumers
// section, its first subscribed topic expanded; with --section TITLE it
// connects and shows the section of that navigator title.

#include "common/buildinfo/BuildInfo.h"
#include "common/logging/Logger.h"
#include "e2e/support/AppHarness.h"
#include "gui/app/OrvantaFrame.h"
#include "gui/app/OrvantaGUI.h"
#include "gui/connection/properties/ClusterPropertiesView.h"
#include "gui/dev/DevNodeInfoTool.h"
#include "gui/help/AboutAction.h"
#include "gui/help/AboutDialogView.h"
#include "gui/help/NewVersionDialog.h"
#include "gui/help/ShowPropertiesView.h"
#include "gui/jksconverter/JksConverterView.h"
#include "gui/panels/consumers/ConsumerTopicsTabView.h"
#include "gui/panels/consumers/ConsumersView.h"
#include "gui/panels/messages/TopicMessageTable.h"
#include "gui/panels/messages/TopicMessagesTabView.h"
#include "gui/panels/registry/SchemaCreateUpdateDialogView.h"
#include "gui/preferencesdialog/MemoryStickDialogView.h"
#include "gui/preferencesdialog/PreferencesDialogView.h"
#include "gui/preferencesdialog/PreferencesFilterDialog.h"
#include "gui/shell/MainToolBar.h"
#include "gui/shell/OrvantaDialogService.h"
#include "logic/cluster/PortableModeSwitch.h"
#include "logic/injector/ServiceInjector.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/cluster/ClusterGroupTreeNode.h"
#include "model/kafka/enums/BrokerSecurityType.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"
#include "widgets/controls/InfoFieldBase.h"
#include "widgets/controls/PopOver.h"
#include "widgets/controls/table/RowExpander.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtGui/QEnterEvent>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeView>
#include <cstdio>

using namespace orvanta;
using tests::e2e::AppHarness;

namespace {

// Connects the active cluster from the tool bar.
bool connectActive()
{
    auto& store = logic::injector::ServiceInjector::instance().getStateManager();
    const auto active = store.activeClusterProperty().get();
    auto* toolBar = AppHarness::find<gui::shell::MainToolBar>(QStringLiteral("mainToolBar"));
    // The wait gives the tool bar time to enable its action. Without an active cluster or a tool
    // bar the function fails at once instead of waiting.
    if (!active || !toolBar || !AppHarness::waitFor([toolBar] { return toolBar->connectAction()->isEnabled(); }))
        return false;
    toolBar->connectAction()->trigger();
    // Success is read from the cluster's own property, polled for up to 60 seconds.
    return AppHarness::waitFor([active] { return active->getSuccessfulConnect()->get(); }, std::chrono::seconds(60));
}

// Connects the active cluster, opens the topic from the list and shows its oldest messages, the first selected.
bool browse(const QString& topic)
{
    if (!connectActive())
        return false;
    // list and row are filled in by the polled lambda and used after it, so they hold what the
    // last, successful poll found.
    QTableView* list = nullptr;
    QModelIndex row;
    if (!AppHarness::waitFor(
            [&] {
                // The table is looked up anew on each poll, since neither it nor the wanted row
                // has to exist yet.
                list = AppHarness::find<QTableView>(QStringLiteral("topicListTable"));
                // match() starts at the first row of the first column, stops after 1 hit and wants
                // the whole text equal, so "orders" does not pick "orders-copy".
                const auto found = list
                    ? list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, topic, 1, Qt::MatchExactly)
                    : QModelIndexList();
                row = found.isEmpty() ? QModelIndex() : found.first();
                return row.isValid();
            },
            std::chrono::seconds(30)))
        return false;
    // Selecting the row is what opens the topic; its messages tab is awaited below.
    list->selectRow(row.row());
    // Nothing under the pointer looks hovered.
    QCursor::setPos(0, 0);
    gui::panels::messages::TopicMessagesTabView* tab = nullptr;
    if (!AppHarness::waitFor(
            [&] {
                tab = AppHarness::find<gui::panels::messages::TopicMessagesTabView>(QStringLiteral("topicMessagesTab"));
                // A visible tab is not enough: the poll also waits until a value serde is
                // selected, before the search controls are used.
                return tab && tab->isVisible() && tab->getViewModel().selectedValueSerde().has_value();
            },
            std::chrono::seconds(30)))
        return false;
    auto* mode = tab->findChild<QComboBox*>(QStringLiteral("searchTypeDropdown"));
    // The entry is found by its text, not its position. The label has to match, because findText()
    // gives -1 otherwise and that would clear the choice.
    mode->setCurrentIndex(mode->findText(QStringLiteral("Oldest")));
    tab->findChild<QPushButton*>(QStringLiteral("searchBtn"))->click();
    // If no row arrives within 60 seconds, as with an empty topic, the browse counts as failed.
    if (!AppHarness::waitFor([tab] { return tab->table()->model()->rowCount() > 0; }, std::chrono::seconds(60)))
        return false;
    tab->table()->selectRow(0);
    return true;
}

// After browse(): the table scrolled to its end, then the following page
// (or, on a last page, the same search again), which shows from its top with
// the record details emptied.
bool showNewPage()
{
    auto* tab = AppHarness::find<gui::panels::messages::TopicMessagesTabView>(QStringLiteral("topicMessagesTab"));
    // Without a messages tab this fails at once. Otherwise it waits for the lower tab pane to be
    // enabled before the page is turned.
    if (!tab
        || !AppHarness::waitFor(
            [tab] { return tab->findChild<QTabWidget*>(QStringLiteral("topicMessagesLowerTabPane"))->isEnabled(); },
            std::chrono::seconds(30)))
        return false;
    // With the table at its end beforehand, the picture tells a new page shown from its top from
    // one that kept the old scroll position.
    tab->table()->scrollToBottom();
    int pages = 0;
    QObject::connect(&tab->getViewModel(), &gui::panels::messages::TopicMessagesTabViewModel::messagesChanged, tab,
        [&pages] { ++pages; });
    auto* next = tab->findChild<QPushButton*>(QStringLiteral("nextButton"));
    // The button's visibility is what tells a page with a successor from the last one.
    if (next && next->isVisible()) {
        next->click();
    } else {
        tab->findChild<QPushButton*>(QStringLiteral("searchBtn"))->click();
    }
    return AppHarness::waitFor([&pages] { return pages > 0; }, std::chrono::seconds(60));
}

// Connects the active cluster, opens its Brokers section, selects the first
// broker and shows the lower tab of that index.
bool showBrokers(int lowerTab)
{
    auto& store = logic::injector::ServiceInjector::instance().getStateManager();
    const auto active = store.activeClusterProperty().get();
    // The null test comes first because active is dereferenced below; connectActive() reads the
    // same property again for itself.
    if (!active || !connectActive())
        return false;
    // The section is opened through the state store, not by a click: a group node of type BROKERS
    // is built for this cluster and set as the selected tree node.
    auto context = std::make_shared<model::cluster::ClusterContext>(*active);
    store.setSelectedClusterTreeNode(*active,
        QVariant::fromValue(std::make_shared<model::cluster::ClusterGroupTreeNode>(model::cluster::ClusterNamedGroup(
            model::cluster::ClusterGroupHierarchyType::BROKERS, context, QStringLiteral("Brokers"), QString()))));
    QTableView* table = nullptr;
    if (!AppHarness::waitFor(
            [&] {
                table = AppHarness::find<QTableView>(QStringLiteral("brokersTable"));
                // Rows are awaited, not only a visible table, since selecting row 0 of an empty
                // table would do nothing.
                return table && table->isVisible() && table->model()->rowCount() > 0;
            },
            std::chrono::seconds(60)))
        return false;
    QCursor::setPos(0, 0);
    table->selectRow(0);
    // A missing tab pane is tolerated and the function still succeeds. Qt ignores an index beyond
    // the last tab, so the tab shown before then stays.
    if (auto* tabs = AppHarness::find<QTabWidget>(QStringLiteral("brokersLowerTabPane")))
        tabs->setCurrentIndex(lowerTab);
    return true;
}

// Connects the active cluster, opens its Consumers section, selects the group
// and expands its first subscribed topic.
bool showGroup(const QString& groupId)
{
    auto& store = logic::injector::ServiceInjector::instance().getStateManager();
    const auto active = store.activeClusterProperty().get();
    // Unlike connectActive(), this connects through the harness by the cluster's name. The order
    // matters: the section is opened only after the connection has succeeded.
    if (!active || !AppHarness::connect(active->getClusterProperties().getName())
        || !AppHarness::openSection(active->getClusterProperties().getName(), QStringLiteral("Consumers")))
        return false;
    gui::panels::consumers::ConsumersView* view = nullptr;
    QModelIndex row;
    if (!AppHarness::waitFor(
            [&] {
                // View and row are sought in the same poll, so a view that exists but has not
                // listed the group yet just leads to another try.
                view = AppHarness::find<gui::panels::consumers::ConsumersView>(QStringLiteral("consumerView"));
                const auto found = view ? view->table()->model()->match(view->table()->model()->index(0, 0),
                                       Qt::DisplayRole, groupId, 1, Qt::MatchExactly)
                                        : QModelIndexList();
                row = found.isEmpty() ? QModelIndex() : found.first();
                return row.isValid();
            },
            std::chrono::seconds(30)))
        return false;
    view->table()->setCurrentIndex(row);
    QCursor::setPos(0, 0);
    view->lowerTabs()->setCurrentIndex(1);
    // The picture gives the lower tabs room for an expanded topic.
    if (auto* split = view->findChild<QSplitter*>(QStringLiteral("splitPane")))
        split->setSizes({ 300, 400 });
    QTreeView* topics = view->topicsTab()->table();
    // With no topic row present at this moment nothing is expanded, and the group is still
    // pictured.
    if (topics->model()->rowCount() > 0)
        view->topicsTab()->expander()->setExpanded(topics->model()->index(0, 0), true);
    return true;
}

// Connects the active cluster and opens the section with the navigator title,
// then gives its panel a moment to load.
bool showSection(const QString& title)
{
    auto& store = logic::injector::ServiceInjector::instance().getStateManager();
    const auto active = store.activeClusterProperty().get();
    if (!active || !AppHarness::connect(active->getClusterProperties().getName())
        || !AppHarness::openSection(active->getClusterProperties().getName(), title))
        return false;
    QCursor::setPos(0, 0);
    // A condition that is never true turns waitFor into a fixed pause of the full 3 seconds, so
    // its result says nothing and is dropped. The same idiom comes back below wherever windows
    // need time to settle before a picture.
    AppHarness::waitFor([] { return false; }, std::chrono::seconds(3));
    return true;
}

// The window with the pop-over of its first shown information field open,
// as the pointer resting on the field's "?" opens it: a picture of the screen
// around both.
void popOverShot(QWidget* window, const QString& file)
{
    // Only the first field with a visible icon is pictured. Fields on hidden tab pages are passed
    // over, so a call made for each tab gets a field of the current one, or writes no file if that
    // tab has none.
    for (auto* field : window->findChildren<widgets::controls::InfoFieldBase*>()) {
        QLabel* icon = field->getIconLbl();
        if (!icon->isVisible())
            continue;
        // A made-up enter event takes the place of the real pointer, which does not have to move.
        // Its global position is mapped from the same point of the icon, 2 pixels in from the
        // corner.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), icon->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(icon, &enter);
        AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(500));
        widgets::controls::PopOver* popOver = field->getPopover();
        // If no pop-over is there after the pause, no picture is written and later fields are not
        // tried.
        if (!popOver)
            return;
        // The union spans both rectangles: a window from x 100 to 700 and a pop-over from 650 to
        // 900 give an area from 100 to 900.
        const QRect area = window->frameGeometry().united(popOver->frameGeometry());
        // The screen is grabbed because window->grab() paints only the window and its child
        // widgets; a pop-over in a window of its own would be missing.
        window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(file);
        std::printf("%s\n", qPrintable(file));
        // Hidden again so that it does not lie over the window while the next tab is pictured.
        popOver->hideNow();
        return;
    }
}

// Pictures of the Help menu's windows: about dialog, properties viewer,
// new-version dialog and the inspector's pop-up over the main window.
void helpDialogs(const QDir& out, const QString& suffix)
{
    const auto& core = logic::injector::ServiceInjector::instance().getCoreServices();
    // Each call pauses first, so a window opened just before can lay itself out and paint. The
    // theme suffix goes behind the name: "about" with "-dark" gives about-dark.png.
    const auto save = [&](QWidget* window, const QString& name) {
        AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(600));
        const QString file = out.filePath(name + suffix + QStringLiteral(".png"));
        window->grab().save(file);
        std::printf("%s\n", qPrintable(file));
    };
    gui::help::AboutAction about(gui::help::HelpServices::from(core));
    about.execute();
    save(about.dialog(), QStringLiteral("about"));
    about.dialog()->propertiesButton()->click();
    // The click above opens the viewer, which is then looked up by object name. If it is not
    // found, only its picture is left out.
    if (auto* viewer = AppHarness::find<QDialog>(QStringLiteral("showPropertiesView"))) {
        save(viewer, QStringLiteral("properties"));
        viewer->close();
    }
    about.dialog()->close();
    // The version on offer is passed in directly, so the picture needs no answer from an update
    // server.
    gui::help::NewVersionDialog offer(core.getBuildInfo()->getVersion(), common::buildinfo::Version::parse("9.1.0"),
        gui::help::HelpServices::from(core), AppHarness::find<QWidget>(QStringLiteral("mainMenu"))->window());
    offer.show();
    save(&offer, QStringLiteral("new-version"));
    offer.close();
    auto* tool
        = gui::dev::DevNodeInfoTool::attach(AppHarness::find<QWidget>(QStringLiteral("mainMenu"))->window(), false);
    // The target is set by a direct call, so the pop-up has content without a pointer moving over
    // the menu bar.
    tool->updateTarget(AppHarness::find<QWidget>(QStringLiteral("mainMenu")), QPoint(100, 100));
    save(tool->popupWindow(), QStringLiteral("inspector"));
    // No window may come back for a property; its picture is then skipped and the next one still
    // tried.
    if (QWidget* change = tool->openChangeWindow(QStringLiteral("fill")))
        save(change, QStringLiteral("inspector-fill"));
    if (QWidget* change = tool->openChangeWindow(QStringLiteral("styleClass")))
        save(change, QStringLiteral("inspector-classes"));
}

} // namespace

// Works in fixed stages: read the options, start the application, navigate, write the main
// picture, then one block for each further option. The exit code is 2 for an unknown theme, 1 when
// navigation or the main picture fails, and 0 otherwise; the further pictures do not change it.
// Each block puts away the windows it opened, because the next ones use the same running
// application.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({ QStringLiteral("out"), QStringLiteral("Folder for the picture."), QStringLiteral("dir"),
        QDir::currentPath() });
    parser.addOption({ QStringLiteral("no-tab"), QStringLiteral("Leave the cluster tab closed.") });
    parser.addOption(
        { QStringLiteral("dialog"), QStringLiteral("Also picture the tab's close question (dialog[-<theme>].png).") });
    parser.addOption({ QStringLiteral("preferences"),
        QStringLiteral("Also picture every preferences tab and the key-store converter.") });
    parser.addOption({ QStringLiteral("cluster-properties"),
        QStringLiteral("Also capture each tab of the first cluster's properties dialog.") });
    parser.addOption({ QStringLiteral("help-dialogs"),
        QStringLiteral("Also picture the about, properties, new-version and inspector windows.") });
    parser.addOption({ QStringLiteral("theme"), QStringLiteral("light or dark; the saved setting when absent."),
        QStringLiteral("theme") });
    parser.addOption({ QStringLiteral("live-theme"),
        QStringLiteral("With --theme: start in the other theme and switch to this one before the pictures.") });
    parser.addOption({ QStringLiteral("menus"),
        QStringLiteral("Also picture each menu of the menu bar open (menu-<title>[-<theme>].png).") });
    parser.addOption({ QStringLiteral("registry"), QStringLiteral("The cluster's Schema Registry address, if any."),
        QStringLiteral("url") });
    parser.addOption({ QStringLiteral("bootstrap"), QStringLiteral("The cluster's bootstrap servers."),
        QStringLiteral("servers"), QStringLiteral("127.0.0.1:19092") });
    parser.addOption({ QStringLiteral("browse"), QStringLiteral("Connect and browse this topic's messages."),
        QStringLiteral("topic") });
    parser.addOption({ QStringLiteral("new-page"),
        QStringLiteral("With --browse: then show the following page (or search again on the last).") });
    parser.addOption(
        { QStringLiteral("to-end"), QStringLiteral("With --browse: select the page's last row, scrolled into view.") });
    parser.addOption({ QStringLiteral("brokers"), QStringLiteral("Connect and show the cluster's Brokers section.") });
    parser.addOption({ QStringLiteral("brokers-tab"),
        QStringLiteral("The Brokers section's lower tab: 0 Overview, 1 Log Dirs, 2 Settings."), QStringLiteral("index"),
        QStringLiteral("0") });
    parser.addOption({ QStringLiteral("section"),
        QStringLiteral("Connect and show the cluster's section with this navigator title."), QStringLiteral("title") });
    parser.addOption({ QStringLiteral("desktop"),
        QStringLiteral("Also picture the whole screen, with an error alert open over the window "
                       "(desktop[-<theme>].png, desktop-alert[-<theme>].png).") });
    parser.addOption({ QStringLiteral("notices"),
        QStringLiteral("Also picture a notification over the key-store converter and one naming a file "
                       "(notice-converter[-<theme>].png, notice-path[-<theme>].png).") });
    parser.addOption({ QStringLiteral("consumers"),
        QStringLiteral("Connect and show this consumer group in the Consumers section."), QStringLiteral("group") });
    parser.addOption(
        { QStringLiteral("event-log"), QStringLiteral("Also picture the event log with an entry of each level.") });
    parser.addOption({ QStringLiteral("schema-dialog"),
        QStringLiteral("Also picture the create-schema dialog with its messages.") });
    // process() ends the program itself on an unknown option, so the code below only meets the
    // options declared above.
    parser.process(app);
    const QString theme = parser.value(QStringLiteral("theme"));
    // An absent theme is allowed and leaves the saved setting alone. Any other word is refused
    // here, before the application has started or a folder was made.
    if (!theme.isEmpty() && theme != QStringLiteral("light") && theme != QStringLiteral("dark")) {
        std::fprintf(stderr, "appshot: --theme is light or dark, not %s\n", qPrintable(theme));
        return 2;
    }
    const QDir out(parser.value(QStringLiteral("out")));
    // Creates missing parent folders too and accepts an existing folder; saving a picture does not
    // create folders.
    out.mkpath(QStringLiteral("."));

    // Declared after app, so it is destroyed first, while the QApplication still exists.
    tests::e2e::AppHarness harness;
    tests::e2e::AppHarness::Options options;
    // Exactly one cluster is defined here; the size() == 1 tests below rely on that.
    options.clustersFile = tests::e2e::AppHarness::clustersFile(QStringLiteral("local-1"), QStringLiteral("local"),
        parser.value(QStringLiteral("bootstrap")), parser.value(QStringLiteral("registry")));
    options.screen
        = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().size() : QSize(1600, 1000);
    // Without --theme there is nothing to switch to, so --live-theme alone has no effect.
    const bool liveTheme = parser.isSet(QStringLiteral("live-theme")) && !theme.isEmpty();
    const QString themeFile = theme == QStringLiteral("dark") ? QStringLiteral("Dark.css") : QString();
    if (!theme.isEmpty()) {
        // A live switch starts in the other theme.
        const QString startFile = !liveTheme ? themeFile : themeFile.isEmpty() ? QStringLiteral("Dark.css") : QString();
        // The lambda keeps its own copy of startFile, which is out of scope by the time start() is
        // called. With --theme dark and --live-theme the start is in the light theme, and Dark.css
        // follows shortly before the main picture.
        options.configure = [startFile](preferences::OrvantaPreferences& store) {
            store.getWorkspacePreferences().setTheme(startFile);
        };
    }
    harness.start(options);
    auto& store = logic::injector::ServiceInjector::instance().getStateManager();
    // The result is not tested here, since the next condition looks at the count again. If the
    // definition has not been loaded by then, the cluster tab is not opened.
    tests::e2e::AppHarness::waitFor([&store] { return store.getAllClusterConfigs().size() == 1; });
    if (!parser.isSet(QStringLiteral("no-tab")) && store.getAllClusterConfigs().size() == 1) {
        const auto cluster = store.getAllClusterConfigs().at(0);
        auto context = std::make_shared<model::cluster::ClusterContext>(cluster);
        // The navigation functions above read the active cluster and fail when there is none, so
        // this has to happen before any of them is called.
        store.setActiveCluster(cluster);
        // Opens the Topics section in the way showBrokers() opens its own. browse() counts on
        // this, as it looks for the topic list without opening it.
        store.setSelectedClusterTreeNode(cluster,
            QVariant::fromValue(
                std::make_shared<model::cluster::ClusterGroupTreeNode>(model::cluster::ClusterNamedGroup(
                    model::cluster::ClusterGroupHierarchyType::TOPICS, context, QStringLiteral("Topics"), QString()))));
    }
    const QString topic = parser.value(QStringLiteral("browse"));
    const QString group = parser.value(QStringLiteral("consumers"));
    // The notifications of the browse are gone by the time of the picture.
    if (!topic.isEmpty() || !group.isEmpty())
        harness.gui().dialogService().setNotificationDisplayTime(std::chrono::milliseconds(200));
    // browse() runs only when a topic is given. A failure ends the run here, because the main
    // picture would otherwise show something other than what was asked for.
    if (!topic.isEmpty() && !browse(topic)) {
        std::fprintf(stderr, "appshot: could not browse %s\n", qPrintable(topic));
        return 1;
    }
    if (!topic.isEmpty() && parser.isSet(QStringLiteral("new-page")) && !showNewPage()) {
        std::fprintf(stderr, "appshot: could not show a new page of %s\n", qPrintable(topic));
        return 1;
    }
    // Handled after --new-page, so with both options the row selected is the last one of the new
    // page.
    if (!topic.isEmpty() && parser.isSet(QStringLiteral("to-end"))) {
        if (auto* tab = tests::e2e::AppHarness::find<gui::panels::messages::TopicMessagesTabView>(
                QStringLiteral("topicMessagesTab"))) {
            // Rows count from 0: with 50 rows this selects row 49. The table is scrolled
            // afterwards so that the selected row is inside the picture.
            tab->table()->selectRow(tab->table()->model()->rowCount() - 1);
            tab->table()->scrollToBottom();
        }
    }
    const bool brokers = parser.isSet(QStringLiteral("brokers"));
    if (brokers)
        harness.gui().dialogService().setNotificationDisplayTime(std::chrono::milliseconds(200));
    // toInt() gives 0 for text that is not a number, so such an index shows the first lower tab.
    if (brokers && !showBrokers(parser.value(QStringLiteral("brokers-tab")).toInt())) {
        std::fprintf(stderr, "appshot: could not show the brokers\n");
        return 1;
    }
    const QString section = parser.value(QStringLiteral("section"));
    if (!section.isEmpty()) {
        // As with the other navigation options, notices are cut to 200 ms so that those raised
        // while connecting are gone before the picture. The setting stays in force until --notices
        // changes it.
        harness.gui().dialogService().setNotificationDisplayTime(std::chrono::milliseconds(200));
        if (!showSection(section)) {
            std::fprintf(stderr, "appshot: could not show the section %s\n", qPrintable(section));
            return 1;
        }
    }
    // Navigation runs in a fixed order: browse, brokers, section, consumers. With several of them
    // given, each has to succeed, and the last one decides which section the main picture shows.
    if (!group.isEmpty() && !showGroup(group)) {
        std::fprintf(stderr, "appshot: could not show group %s\n", qPrintable(group));
        return 1;
    }
    if (liveTheme) {
        // The pause lets the window appear in the starting theme first, so that the change meets
        // widgets that are already drawn.
        tests::e2e::AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(500));
        // Only the preference is set and no window is told directly, so the pictures show whether
        // the running interface follows it.
        preferences::OrvantaPreferences::getInstance().getWorkspacePreferences().setTheme(themeFile);
    }
    tests::e2e::AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(800));
    const QString file = out.filePath(
        theme.isEmpty() ? QStringLiteral("main-window.png") : QStringLiteral("main-window-%1.png").arg(theme));
    // grab() renders the widget itself, so neither the window frame nor another window lying over
    // it gets into the picture. --desktop takes the screen for that.
    if (!harness.mainWindow()->grab().save(file)) {
        std::fprintf(stderr, "appshot: cannot write %s\n", qPrintable(file));
        return 1;
    }
    std::printf("%s\n", qPrintable(file));
    // The question is asked about the first tab, so without an open tab, as with --no-tab, nothing
    // is pictured here.
    if (parser.isSet(QStringLiteral("dialog")) && harness.gui().frame()->getClusterTabAt(0)) {
        const QString dialogFile
            = out.filePath(theme.isEmpty() ? QStringLiteral("dialog.png") : QStringLiteral("dialog-%1.png").arg(theme));
        // The handler has to be connected before confirmClose() opens the dialog, as nothing else
        // here answers it. The single-shot connection drops it after one dialog, so dialogs opened
        // by later options are left alone.
        QObject::connect(
            &harness.gui().dialogService(), &gui::shell::OrvantaDialogService::dialogShowing, qApp,
            [dialogFile](QDialog* dialog) {
                // The delay gives the dialog time to show in full. The dialog is also the timer's
                // context, so nothing runs if it is gone by then.
                QTimer::singleShot(500, dialog, [dialog, dialogFile] {
                    dialog->grab().save(dialogFile);
                    dialog->reject();
                });
            },
            Qt::SingleShotConnection);
        harness.gui().frame()->confirmClose(harness.gui().frame()->getClusterTabAt(0));
        std::printf("%s\n", qPrintable(dialogFile));
    }
    if (parser.isSet(QStringLiteral("preferences"))) {
        // "dark" gives the suffix "-dark" and no theme gives none, so runs in different themes can
        // write to the same folder.
        const QString suffix = theme.isEmpty() ? QString() : u'-' + theme;
        const auto& core = logic::injector::ServiceInjector::instance().getCoreServices();
        gui::preferencesdialog::PreferencesDialogView preferencesDialog(
            gui::preferencesdialog::PreferencesServices::from(core), harness.mainWindow());
        // show() returns at once, where exec() would block, so the loop can step through the tabs
        // of the open dialog.
        preferencesDialog.show();
        auto* list = preferencesDialog.findChild<QListWidget*>(QStringLiteral("preferenceTabList"));
        // The list is part of the loop condition: a dialog without it gives no rounds instead of a
        // null access.
        for (int row = 0; list && row < list->count(); ++row) {
            list->setCurrentRow(row);
            tests::e2e::AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(300));
            // The tab's title in lower case names the file: a tab titled "Network" gives
            // preferences-network-dark.png in the dark theme.
            const QString name = list->item(row)->text().toLower();
            // Both values go into one arg() call, so a % sign within the title is not taken for
            // the place of the suffix.
            const QString shot = out.filePath(QStringLiteral("preferences-%1%2.png").arg(name, suffix));
            preferencesDialog.grab().save(shot);
            std::printf("%s\n", qPrintable(shot));
            popOverShot(
                &preferencesDialog, out.filePath(QStringLiteral("preferences-%1-popover%2.png").arg(name, suffix)));
        }
        // The search marks the labels it found.
        if (auto* search = preferencesDialog.findChild<QLineEdit*>(QStringLiteral("searchBox"))) {
            // Comes after the loop, so the marks of the search do not show in the pictures of the
            // single tabs.
            search->setText(QStringLiteral("proxy"));
            tests::e2e::AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(300));
            const QString searchShot = out.filePath(QStringLiteral("preferences-search%1.png").arg(suffix));
            preferencesDialog.grab().save(searchShot);
            std::printf("%s\n", qPrintable(searchShot));
        }
        // Rejected, not accepted: the dialog was opened only to be looked at.
        preferencesDialog.reject();
        gui::preferencesdialog::PreferencesFilterDialog stored(*core.getPreferencesService(), harness.mainWindow());
        stored.show();
        tests::e2e::AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(300));
        const QString storedShot = out.filePath(QStringLiteral("stored-preferences%1.png").arg(suffix));
        stored.grab().save(storedShot);
        std::printf("%s\n", qPrintable(storedShot));
        stored.reject();
        gui::jksconverter::JksConverterView converter(
            gui::jksconverter::JksConverterServices::from(core), harness.mainWindow());
        // Set before show(), so the window comes up with this choice already made.
        converter.getViewModel().setSecurityType(0);
        converter.show();
        tests::e2e::AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(300));
        const QString shot = out.filePath(QStringLiteral("jks-converter%1.png").arg(suffix));
        converter.grab().save(shot);
        std::printf("%s\n", qPrintable(shot));
        converter.reject();
        // The portable-mode question with a cluster file in both places.
        const auto& environment = core.getPreferencesService()->environment();
        const QString portableFile = QDir(environment.binaryDirectory).filePath(QStringLiteral("clusters.yml"));
        QFile other(portableFile);
        // A cluster file already beside the binary is never touched. The existence test has to
        // come before open(), because opening with WriteOnly would empty the file. If the file
        // exists or cannot be created, the question is not pictured.
        if (!QFile::exists(portableFile) && other.open(QIODevice::WriteOnly)) {
            other.write("{ \"version\" : \"1.0\", \"clusters\" : [ ] }");
            // Closed before the switch is built, so the content has left the buffer by the time
            // anything reads the file.
            other.close();
            logic::cluster::PortableModeSwitch modeSwitch(
                true, environment.binaryDirectory, environment.sslDirectory, *core.getClusterConfigService());
            gui::preferencesdialog::MemoryStickDialogView question(
                modeSwitch, gui::preferencesdialog::PreferencesServices::from(core), harness.mainWindow());
            question.show();
            tests::e2e::AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(300));
            const QString questionShot = out.filePath(QStringLiteral("portable-question%1.png").arg(suffix));
            question.grab().save(questionShot);
            std::printf("%s\n", qPrintable(questionShot));
            question.reject();
            // Takes away the file written above. Left behind, it would be a cluster file beside
            // the binary at the next start, and the next run of this option would skip the
            // question.
            QFile::remove(portableFile);
        }
    }
    if (parser.isSet(QStringLiteral("cluster-properties")) && store.getAllClusterConfigs().size() > 0) {
        const QString suffix = theme.isEmpty() ? QString() : u'-' + theme;
        const auto& core = logic::injector::ServiceInjector::instance().getCoreServices();
        gui::connection::properties::ClusterPropertiesView properties(
            gui::connection::ConnectionServices::from(core), store.getAllClusterConfigs().at(0), harness.mainWindow());
        properties.show();
        // SASL over TLS shows the SASL fields and the stores of the security tab.
        if (auto* security = properties.findChild<QComboBox*>(QStringLiteral("securityTypeCombo"))) {
            // Chosen once before the loop, so each tab is pictured with this security type. An
            // unknown label would give index -1 and clear the choice.
            security->setCurrentIndex(security->findText(QStringLiteral("SASL SSL")));
        }
        // No object name is given, so this relies on the dialog's main tab widget being the one
        // that findChild() comes to first.
        auto* tabs = properties.findChild<QTabWidget*>();
        for (int tab = 0; tabs && tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            tests::e2e::AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(300));
            // Tabs are numbered from 0 in the file name: the first one in the dark theme is
            // cluster-properties-0-dark.png.
            const QString shot = out.filePath(QStringLiteral("cluster-properties-%1%2.png").arg(tab).arg(suffix));
            properties.grab().save(shot);
            std::printf("%s\n", qPrintable(shot));
            popOverShot(
                &properties, out.filePath(QStringLiteral("cluster-properties-%1-popover%2.png").arg(tab).arg(suffix)));
        }
        properties.reject();
    }
    if (parser.isSet(QStringLiteral("menus"))) {
        const QString suffix = theme.isEmpty() ? QString() : u'-' + theme;
        auto* bar = tests::e2e::AppHarness::find<QMenuBar>(QStringLiteral("mainMenu"));
        // Without a menu bar the list is empty and no menu is pictured. The loop is the only place
        // that needs no separate test; the hint below checks bar again.
        for (QAction* entry : bar ? bar->actions() : QList<QAction*>()) {
            QMenu* menu = entry->menu();
            // An entry that is a plain action has nothing to open.
            if (!menu)
                continue;
            // popup() returns at once, unlike exec(), so the menu can be pictured while it is
            // open. It is put right under its title, where a click would open it.
            menu->popup(bar->mapToGlobal(bar->actionGeometry(entry).bottomLeft()));
            tests::e2e::AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(300));
            // text() returns a copy, so the entry itself keeps its title. "&Side Tools" loses the
            // mnemonic mark and becomes menu-side-tools-dark.png in the dark theme.
            const QString shot = out.filePath(
                QStringLiteral("menu-%1%2.png").arg(entry->text().remove(u'&').toLower().replace(u' ', u'-'), suffix));
            menu->grab().save(shot);
            std::printf("%s\n", qPrintable(shot));
            menu->hide();
        }
        // Closing the last side pane: the hint beside the View title.
        auto& panes = store.getVisibleSidePaneComponents();
        // The shown panes are copied before clear() empties the store, because setAll() needs them
        // to bring the same panes back for the later pictures.
        const QList<preferences::SidePaneType> shown = panes.items();
        panes.clear();
        tests::e2e::AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(400));
        if (bar) {
            const QPoint corner = bar->mapToGlobal(QPoint(0, 0));
            const QString hintShot = out.filePath(QStringLiteral("side-panes-hint%1.png").arg(suffix));
            // A strip of the screen, 520 wide and 90 high, from the menu bar's top-left corner.
            // Taken from the screen, it also catches a hint that is a window of its own.
            QGuiApplication::primaryScreen()->grabWindow(0, corner.x(), corner.y(), 520, 90).save(hintShot);
            std::printf("%s\n", qPrintable(hintShot));
        }
        panes.setAll(shown);
    }
    if (parser.isSet(QStringLiteral("desktop")) && QGuiApplication::primaryScreen()) {
        // The window's frame and its place on the screen, as the window manager shows them.
        const QString suffix = theme.isEmpty() ? QString() : u'-' + theme;
        const auto grabScreen = [&](const QString& name) {
            tests::e2e::AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(800));
            const QString shot = out.filePath(name + suffix + QStringLiteral(".png"));
            // With no rectangle given, the whole screen is taken, other windows and panels
            // included.
            QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
            std::printf("%s\n", qPrintable(shot));
        };
        grabScreen(QStringLiteral("desktop"));
        // The code relies on this call returning while the alert is still open: the next line
        // pictures it, and only then is it closed.
        harness.gui().dialogService().showErrorDialog(
            QStringLiteral("Error"), QStringLiteral("Could not connect to the update server."));
        grabScreen(QStringLiteral("desktop-alert"));
        // The alert is reached as the active modal widget, since the call above hands back nothing
        // that is kept here. With none open there is nothing to close.
        if (QWidget* alert = QApplication::activeModalWidget())
            alert->close();
    }
    if (parser.isSet(QStringLiteral("notices"))) {
        const QString suffix = theme.isEmpty() ? QString() : u'-' + theme;
        const auto& core = logic::injector::ServiceInjector::instance().getCoreServices();
        // Replaces the 200 ms the navigation may have set. A notice has to outlast the 600 ms
        // pause in shoot(), and at 200 ms it would be gone before the picture.
        harness.gui().dialogService().setNotificationDisplayTime(std::chrono::minutes(1));
        const auto shoot = [&](QWidget* window, const QString& name) {
            tests::e2e::AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(600));
            const QString shot = out.filePath(name + suffix + QStringLiteral(".png"));
            window->grab().save(shot);
            std::printf("%s\n", qPrintable(shot));
        };
        {
            gui::jksconverter::JksConverterView converter(
                gui::jksconverter::JksConverterServices::from(core), harness.mainWindow());
            converter.show();
            converter.activateWindow();
            // The notice is meant to lie over the converter, so that window is given time to
            // become the active one before notify() is called. If it does not, the picture is
            // taken all the same.
            tests::e2e::AppHarness::waitFor([&converter] { return converter.isActiveWindow(); });
            core.getDialogService()->notify(QStringLiteral("JKS saved."));
            shoot(&converter, QStringLiteral("notice-converter"));
            converter.reject();
        }
        // The converter is gone by now, as its block has ended; the main window has to be active
        // again for the second notice.
        harness.mainWindow()->activateWindow();
        tests::e2e::AppHarness::waitFor([&harness] { return harness.mainWindow()->isActiveWindow(); });
        // The two line breaks put the long path on a line of its own, so the picture shows how a
        // notice copes with a text that has few places to wrap.
        core.getDialogService()->notify(QStringLiteral(
            "No keyring service is available, so the passwords of your clusters are kept, readable only by you, "
            "in\n/home/someone/.local/share/orvanta/config/clusters.yml\nPasswords kept in the keyring before "
            "cannot be read until it is available again; the first save after that moves them there."));
        shoot(harness.mainWindow(), QStringLiteral("notice-path"));
    }
    if (parser.isSet(QStringLiteral("help-dialogs")))
        helpDialogs(out, theme.isEmpty() ? QString() : u'-' + theme);
    if (parser.isSet(QStringLiteral("event-log"))) {
        const auto log = common::logging::logger("appshot");
        // One entry for each of three levels, written before the window is opened, so the picture
        // depends on the log showing entries made earlier.
        log->info("Connected to the cluster");
        log->warn("Output of a started program");
        log->error("Failed to read the topic's partitions");
        auto* bar = tests::e2e::AppHarness::find<QMenuBar>(QStringLiteral("mainMenu"));
        for (QAction* entry : bar ? bar->actions() : QList<QAction*>()) {
            // An entry without a menu contributes an empty list, so the inner loop needs no test
            // of its own.
            for (QAction* item : entry->menu() ? entry->menu()->actions() : QList<QAction*>()) {
                // The mnemonic mark is taken out of a copy before comparing, so its place in the
                // title does not matter; the rest has to match exactly.
                if (item->text().remove(u'&') == QStringLiteral("View Event Log"))
                    item->trigger();
            }
        }
        // If the menu entry was not found, no window was opened, the lookup gives null and the
        // picture is left out.
        if (auto* window = tests::e2e::AppHarness::find<QWidget>(QStringLiteral("errorConsoleView"))) {
            tests::e2e::AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(600));
            const QString shot
                = out.filePath(QStringLiteral("event-log%1.png").arg(theme.isEmpty() ? QString() : u'-' + theme));
            window->grab().save(shot);
            std::printf("%s\n", qPrintable(shot));
            window->close();
        }
    }
    if (parser.isSet(QStringLiteral("schema-dialog")) && store.getAllClusterConfigs().size() > 0) {
        gui::panels::registry::SchemaCreateUpdateDialogView dialog(
            gui::panels::registry::Services::from(logic::injector::ServiceInjector::instance().getCoreServices()),
            model::cluster::ClusterContext(store.getAllClusterConfigs().at(0)), false, harness.mainWindow());
        dialog.show();
        // The text is broken JSON on purpose: it closes an array that was never opened, which
        // gives the check something to report.
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("schemaCodeArea"))
            ->setPlainText(QStringLiteral("{\"type\": ]"));
        // The check is started directly, without a click, and the pause after it gives its
        // messages time to appear.
        dialog.runSchemaCheck();
        tests::e2e::AppHarness::waitFor([] { return false; }, std::chrono::milliseconds(600));
        const QString shot
            = out.filePath(QStringLiteral("schema-dialog%1.png").arg(theme.isEmpty() ? QString() : u'-' + theme));
        dialog.grab().save(shot);
        std::printf("%s\n", qPrintable(shot));
        dialog.reject();
    }
    // The dialogs above were declared inside their own blocks, so they are already destroyed when
    // the application they work with is stopped.
    harness.stop();
    return 0;
}
