// The window as a user first meets it, against the kit's broker: title, tool
// bar, main menu, theme and window icon, side pane, loading the cluster
// definitions, a cluster tab, the health log fed by a real statistics refresh
// (checked against kcat), the event log, closing a tab and quitting.

#include "e2e/support/AppHarness.h"
#include "gui/app/OrvantaFrame.h"
#include "gui/app/OrvantaGUI.h"
#include "gui/health/HealthViewModel.h"
#include "gui/shell/ClusterTab.h"
#include "gui/shell/MainToolBar.h"
#include "gui/shell/OrvantaDialogService.h"
#include "gui/shell/TaskIndicator.h"
#include "gui/util/BaseDialog.h"
#include "integration/support/KitEnvironment.h"
#include "logic/injector/ServiceInjector.h"
#include "logic/kafka/KafkaWrapperService.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/cluster/ClusterGroupTreeNode.h"
#include "preferences/GuiPreferences.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/WorkspacePreferences.h"
#include "pt/service/ClustersStatisticsScheduler.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QListView>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <thread>

using namespace orvanta;
using orvanta::tests::e2e::AppHarness;

namespace {

// The number of topics kcat lists for the broker.
int kcatTopicCount(const QString& bootstrap)
{
    QProcess kcat;
    kcat.start(QStringLiteral("kcat"), { QStringLiteral("-b"), bootstrap, QStringLiteral("-L") });
    // A timeout, a failed run and output without a topic line all give -1, which the caller tells
    // apart from a real count of zero.
    if (!kcat.waitForFinished(30000) || kcat.exitCode() != 0) {
        return -1;
    }
    // The multiline option lets ^ match at the start of each line of the listing; " 12 topics:"
    // gives 12.
    const QRegularExpression line(QStringLiteral(R"(^\s*(\d+) topics:)"), QRegularExpression::MultilineOption);
    const auto match = line.match(QString::fromUtf8(kcat.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Builds the value the state manager expects for a selected tree node. The node holds its own copy
// of the cluster context, and its label "node" is a placeholder.
QVariant treeNode(const model::cluster::ClusterContext& cluster, model::cluster::ClusterGroupHierarchyType type)
{
    auto context = std::make_shared<model::cluster::ClusterContext>(cluster);
    return QVariant::fromValue(std::make_shared<model::cluster::ClusterGroupTreeNode>(
        model::cluster::ClusterNamedGroup(type, context, QStringLiteral("node"), QString())));
}

// Compares titles without their mnemonic ampersands. Returns null when no title matches.
QMenu* menuTitled(const QMenuBar& bar, const QString& title)
{
    for (QAction* action : bar.actions()) {
        if (action->text().remove(u'&') == title) {
            return action->menu();
        }
    }
    return nullptr;
}

// Looks at the direct entries of one menu and does not go down into submenus. A missing menu and a
// missing entry both give null.
QAction* entry(const QMenuBar& bar, const QString& menu, const QString& text)
{
    if (QMenu* found = menuTitled(bar, menu)) {
        for (QAction* action : found->actions()) {
            if (action->text().remove(u'&') == text) {
                return action;
            }
        }
    }
    return nullptr;
}

} // namespace

// The slots build on each other in the order they are declared. The look of the bare window is
// checked first, then clusterDefinitionsLoadAndATabOpens fills m_cluster and opens its tab,
// healthLogShowsARealStatisticsRefresh connects it, and the closing slot needs both that tab and
// that connection. Quitting stops the application, so nothing can follow it. Moving a slot or
// running it alone may take away what it relies on.
class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        KIT_VALUE(bootstrap, "KAFKA_PLAINTEXT");
        m_bootstrap = bootstrap;
        AppHarness::Options options;
        // Defines a single cluster named "kit" at the kit's plaintext broker. Later slots rely on
        // both the count of one and that name.
        options.clustersFile
            = "{ \"version\" : \"1.0\", \"clusters\" : [ { \"id\" : \"kit-1\", \"clusterProperties\" : "
              "{ \"name\" : \"kit\", \"bootstrapServers\" : \""
            + bootstrap.toUtf8() + "\" } } ] }";
        QVERIFY(m_app.start(options));
    }

    void windowOpensWithTitleToolBarAndSidePane()
    {
        QWidget* window = m_app.mainWindow();
        QCOMPARE(window->windowTitle(), QStringLiteral("Orvanta"));
        QVERIFY(window->width() >= gui::app::OrvantaGUI::kMinimumWidth);
        QCOMPARE(window->minimumSize(), QSize(580, 330));

        auto* toolBar = AppHarness::find<gui::shell::MainToolBar>(QStringLiteral("mainToolBar"));
        QVERIFY(toolBar);
        for (const char* id :
            { "mtbEditClusterBtn", "mtbDeleteClusterBtn", "mtbConnectClusterBtn", "mtbDisconnectClusterBtn" }) {
            auto* button = toolBar->findChild<QToolButton*>(QString::fromLatin1(id));
            QVERIFY2(button, id);
            QVERIFY(button->isVisible());
        }
        QCOMPARE(toolBar->fixedSpacer()->width(), 50);
        QVERIFY(toolBar->websiteAction()->isEnabled());
        QCOMPARE(toolBar->taskIndicator()->toolTip(), QStringLiteral("Background Tasks are done"));

        auto* sidePane = AppHarness::find<QWidget>(QStringLiteral("sidePane"));
        QVERIFY(sidePane && sidePane->isVisible());
        auto* clusters = AppHarness::find<QWidget>(QStringLiteral("kafkaClustersSidePaneComponent"));
        auto* health = AppHarness::find<QWidget>(QStringLiteral("healthSidePaneComponent"));
        QVERIFY(clusters && health);
        // The two components may have different parents, so their positions are mapped to the
        // window before they are compared. The smaller y is the higher one: clusters above health.
        QVERIFY(clusters->mapTo(window, QPoint()).y() < health->mapTo(window, QPoint()).y());
    }

    void mainMenuIsThereWithItsEntries()
    {
        auto* menu = AppHarness::find<QMenuBar>(QStringLiteral("mainMenu"));
        QVERIFY(menu && menu->isVisible());
        QStringList titles;
        for (QAction* action : menu->actions()) {
            titles << action->text();
        }
        // Compared as they are, without removing ampersands, so the titles must carry no
        // mnemonics.
        QCOMPARE(titles, (QStringList { "File", "Cluster", "Tools", "View", "Help" }));
        // The window's own commands work; the cluster navigator's show disabled.
        struct Case
        {
            const char* menu;
            const char* text;
            bool enabled;
        };
        // Connect and Disconnect are expected disabled because no cluster has been made active at
        // this point of the run.
        for (const Case& c : { Case { "File", "Quit", true }, Case { "Help", "View Event Log", true },
                 Case { "Tools", "Show Logs Folder", true }, Case { "View", "Health Log", true },
                 Case { "View", "Kafka Clusters", true }, Case { "File", "New Connection", true },
                 Case { "Cluster", "Connect", false }, Case { "Cluster", "Disconnect", false } }) {
            QAction* action = entry(*menu, QString::fromLatin1(c.menu), QString::fromLatin1(c.text));
            QVERIFY2(action, c.text);
            QCOMPARE(action->isEnabled(), c.enabled);
        }
        QVERIFY(entry(*menu, QStringLiteral("View"), QStringLiteral("Health Log"))->isChecked());
    }

    void windowHasTheApplicationIcon()
    {
        const QIcon icon = m_app.mainWindow()->windowIcon();
        QVERIFY(!icon.isNull());
        QVERIFY(!icon.availableSizes().isEmpty());
        // Dialogs carry it too, those of the dialog base and plain ones.
        const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
        // Shows that the icon really offers this size, so the comparisons below do not merely
        // match two empty lists.
        QVERIFY(sizes.contains(QSize(48, 48)));
        gui::util::BaseDialog base(m_app.mainWindow());
        // QIcon has no equality operator, so the lists of available sizes stand in for the icons
        // themselves.
        QCOMPARE(base.windowIcon().availableSizes(), sizes);
        QDialog plain(m_app.mainWindow());
        QCOMPARE(plain.windowIcon().availableSizes(), sizes);
    }

    // The event log window is built with the font size the user set.
    void theEventLogTakesTheUsersFontSize()
    {
        auto& workspace = preferences::OrvantaPreferences::getInstance().getWorkspacePreferences();
        // Kept and put back at the end, since the preferences are shared with the slots that
        // follow.
        const bool override = workspace.overrideDefaultFontSize();
        const int size = workspace.mainFontSize();
        // Both settings come before the menu entry is triggered, because the window takes its font
        // when it is built.
        workspace.setOverrideDefaultFontSize(true);
        workspace.setMainFontSize(15);
        auto* menu = AppHarness::find<QMenuBar>(QStringLiteral("mainMenu"));
        QVERIFY(menu);
        entry(*menu, QStringLiteral("Help"), QStringLiteral("View Event Log"))->trigger();
        QWidget* log = nullptr;
        // The lookup is repeated until the window exists and shows; log is captured by reference
        // and keeps the window for the checks below.
        QVERIFY(AppHarness::waitFor([&log] {
            log = AppHarness::find<QWidget>(QStringLiteral("errorConsoleView"));
            return log && log->isVisible();
        }));
        QCOMPARE(log->font().pointSize(), 15);
        // The list is checked by itself because a child can have a font of its own that differs
        // from its window's.
        QCOMPARE(log->findChild<QListView*>(QStringLiteral("messagesListView"))->font().pointSize(), 15);
        log->close();
        workspace.setOverrideDefaultFontSize(override);
        workspace.setMainFontSize(size);
    }

    void switchingTheThemeRestylesTheOpenWindow()
    {
        QWidget* window = m_app.mainWindow();
        auto& workspace = preferences::OrvantaPreferences::getInstance().getWorkspacePreferences();
        // Asks the window's palette anew on each call, so the waits below see the colour change.
        const auto windowColour = [window] { return window->palette().color(QPalette::Window); };
        const QString initial = workspace.theme();
        workspace.setTheme(QString());
        // Lightness runs from 0 to 255. The gap between the two limits, above 160 and below 100,
        // means a middle grey satisfies neither. Beginning with the light look makes the later
        // switch a real change even if the run started dark.
        QVERIFY2(
            AppHarness::waitFor([&] { return windowColour().lightness() > 160; }), qPrintable(windowColour().name()));
        workspace.setTheme(QStringLiteral("Dark.css"));
        QVERIFY2(
            AppHarness::waitFor([&] { return windowColour().lightness() < 100; }), qPrintable(windowColour().name()));
        // What the user sees: the empty tab area of the grabbed window is dark too.
        const QImage shot = window->grab().toImage();
        // Three quarters across and half way down lies beyond the side pane: in a 900 by 600 image
        // it is the point (675, 300). Taking fractions of the image's own size keeps the point
        // right when the display is scaled. The area is empty only while no cluster tab is open.
        const QColor seen = shot.pixelColor(shot.width() * 3 / 4, shot.height() / 2);
        QVERIFY2(seen.lightness() < 100, qPrintable(seen.name()));
        workspace.setTheme(initial);
    }

    void aNotificationClickOpensTheEventLog()
    {
        // More notifications than the pile holds collapse into one that points at the log.
        auto& dialogs = m_app.gui().dialogService();
        // Long enough that the first notifications do not expire before the pile is full.
        dialogs.setNotificationDisplayTime(std::chrono::seconds(20));
        // The bound is inclusive, so one more notification is sent than the limit: a limit of 5
        // would give numbers 0 to 5, which is six.
        for (int i = 0; i <= gui::shell::OrvantaDialogService::NOTIFICATION_PILE_LIMIT; ++i) {
            dialogs.notify(QStringLiteral("Notification %1").arg(i));
        }
        QWidget* collapsed = nullptr;
        QVERIFY(AppHarness::waitFor([&collapsed] {
            collapsed = AppHarness::find<QWidget>(QStringLiteral("collapsedNotification"));
            return collapsed && collapsed->isVisible();
        }));
        QTest::mouseClick(collapsed, Qt::LeftButton);
        QWidget* log = nullptr;
        QVERIFY(AppHarness::waitFor([&log] {
            log = AppHarness::find<QWidget>(QStringLiteral("errorConsoleView"));
            return log && log->isVisible();
        }));
        log->close();
        // Back to the normal time for the notifications of later slots.
        dialogs.setNotificationDisplayTime(gui::shell::OrvantaDialogService::NOTIFICATION_DISPLAY_TIME);
    }

    void clusterDefinitionsLoadAndATabOpens()
    {
        auto& store = AppHarness::store();
        // The definitions may still be loading when the window is up, so the store is polled until
        // the one cluster is there.
        QVERIFY(AppHarness::waitFor([&store] { return store.getAllClusterConfigs().size() == 1; }));
        // Kept for the following slots, which connect this cluster and check its state.
        m_cluster = store.getAllClusterConfigs().at(0);
        QCOMPARE(m_cluster.getClusterProperties().getName(), QStringLiteral("kit"));

        // The overview of a cluster not yet connected has nothing to read and says so.
        m_app.answerNextDialog(QStringLiteral("OK"));
        // The cluster is made active before one of its nodes is selected. The answer to the error
        // dialog is prepared before both, as the dialog may come up during either call.
        store.setActiveCluster(m_cluster);
        store.setSelectedClusterTreeNode(
            m_cluster, treeNode(m_cluster, model::cluster::ClusterGroupHierarchyType::OVERVIEW));
        // Searches all dialogs answered so far instead of the last one, so another dialog in
        // between does no harm.
        QVERIFY(AppHarness::waitFor([this] {
            return !m_app.answeredDialogs().filter(QStringLiteral("Error retrieving overview.")).isEmpty();
        }));
        auto* tabs = AppHarness::find<QTabWidget>(QStringLiteral("tabbedPane"));
        // The title is checked along with the count, because a new tab could exist before it has
        // its name.
        QVERIFY(
            AppHarness::waitFor([tabs] { return tabs->count() == 1 && tabs->tabText(0) == QStringLiteral("kit"); }));
        QCOMPARE(m_app.mainWindow()->windowTitle(), QStringLiteral("kit \u2013 Orvanta"));
        auto* tab = qobject_cast<gui::shell::ClusterTab*>(tabs->widget(0));
        QVERIFY(tab);
        QCOMPARE(tab->statusText(), QStringLiteral("Cluster: kit; status: disconnected"));
        QCOMPARE(store.getOpenClusterTabs().items().size(), 1);
    }

    void healthLogShowsARealStatisticsRefresh()
    {
        auto& injector = AppHarness::services();
        // Connected as a user does it: the tool bar's Connect on the active cluster.
        auto* toolBar = AppHarness::find<gui::shell::MainToolBar>(QStringLiteral("mainToolBar"));
        QVERIFY(toolBar);
        // The tool bar acts on the active cluster, which the previous slot has set.
        QVERIFY(toolBar->connectAction()->isEnabled());
        toolBar->connectAction()->trigger();
        const auto cluster = m_cluster;
        // Connecting means talking to a real broker, hence the longer limit. The state is read
        // through a pointer, so this copy of the cluster sees the change made by the application.
        QVERIFY(
            AppHarness::waitFor([cluster] { return cluster.getSuccessfulConnect()->get(); }, std::chrono::seconds(60)));
        auto* tab = qobject_cast<gui::shell::ClusterTab*>(
            AppHarness::find<QTabWidget>(QStringLiteral("tabbedPane"))->widget(0));
        // The tab's text follows the connection state separately, so it gets a wait of its own.
        QVERIFY(AppHarness::waitFor(
            [tab] { return tab->statusText() == QStringLiteral("Cluster: kit; status: connected"); }));

        auto* scheduler = &injector.getClustersStatisticsScheduler();
        // Other tests make and delete topics on the same broker meanwhile:
        // the refresh must see a count kcat saw just before or just after it.
        const int topicsBefore = kcatTopicCount(m_bootstrap);
        bool refreshed = false;
        // The refresh runs on its own thread, which leaves the test's thread free to wait and to
        // look at the console meanwhile.
        std::thread refresh([&] {
            scheduler->updateStatistics();
            refreshed = true;
        });
        auto* console = AppHarness::find<QListView>(QStringLiteral("healthConsole"));
        QVERIFY(console);
        // The refresh having returned is not enough: its lines must also have reached the list's
        // model.
        QVERIFY(AppHarness::waitFor(
            [&] { return refreshed && console->model()->rowCount() >= 6; }, std::chrono::seconds(60)));
        refresh.join();
        QStringList lines;
        for (int row = 0; row < console->model()->rowCount(); ++row) {
            // Drops the first nine characters of each row. What remains must equal the expected
            // text in full, as contains() on a string list compares whole entries.
            lines << console->model()->index(row, 0).data().toString().mid(9);
        }
        QVERIFY2(lines.contains(QStringLiteral("kit")), qPrintable(lines.join(u'|')));
        QVERIFY(lines.contains(QStringLiteral("Status: online")));
        QVERIFY(lines.contains(QStringLiteral("Last error: none")));
        const int topicsAfter = kcatTopicCount(m_bootstrap);
        // A failed kcat run gives -1, and a comparison with that would say nothing about the
        // refresh.
        QVERIFY(topicsBefore >= 0 && topicsAfter >= 0);
        // Internal topics are visible to the client as well.
        QVERIFY2(lines.contains(QStringLiteral("Topics (visible): %1").arg(topicsBefore))
                || lines.contains(QStringLiteral("Topics (visible): %1").arg(topicsAfter)),
            qPrintable(lines.join(u'|')));
        QVERIFY(console->parentWidget()->isEnabled());
    }

    void eventLogOpensFromTheMenuAndShowsTheRun()
    {
        auto* menu = AppHarness::find<QMenuBar>(QStringLiteral("mainMenu"));
        QVERIFY(menu);
        QAction* action = entry(*menu, QStringLiteral("Help"), QStringLiteral("View Event Log"));
        QVERIFY(action);
        action->trigger();
        QWidget* log = nullptr;
        QVERIFY(AppHarness::waitFor([&log] {
            log = AppHarness::find<QWidget>(QStringLiteral("errorConsoleView"));
            return log && log->isVisible();
        }));
        QCOMPARE(log->windowTitle(), QStringLiteral("Event log"));
        auto* list = log->findChild<QListView*>(QStringLiteral("messagesListView"));
        // Scans every row, since other events are logged around this one and its position is not
        // fixed. The cluster's name ends the line, so it belongs to the "kit" cluster of this run.
        QVERIFY(AppHarness::waitFor([list] {
            for (int row = 0; row < list->model()->rowCount(); ++row) {
                if (list->model()->index(row, 0).data().toString() == QStringLiteral("In feed data...kit")) {
                    return true;
                }
            }
            return false;
        }));
        // Opening it again reuses the same window.
        action->trigger();
        // An equal pointer shows that no second window was built.
        QCOMPARE(AppHarness::find<QWidget>(QStringLiteral("errorConsoleView")), log);
        log->close();
    }

    void closingATabAsksAndCancelKeepsIt()
    {
        auto* tabs = AppHarness::find<QTabWidget>(QStringLiteral("tabbedPane"));
        QWidget* window = m_app.mainWindow();
        window->activateWindow();
        // A shortcut is delivered only when its window is active, so the key press has to wait for
        // this.
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Ctrl+W, the Close Tab key binding, works anywhere in the window.
        m_app.answerNextDialog(QStringLiteral("Cancel"));
        QTest::keyClick(tabs, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(AppHarness::waitFor([this] { return !m_app.answeredDialogs().isEmpty(); }));
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(m_app.answeredDialogs().last(), QStringLiteral("Any retrieved data will be lost."));

        m_app.answerNextDialog(QStringLiteral("Close"));
        // Emits the signal a click on the tab's close button would cause. The count is checked
        // right after it, so the question must be answered and the tab removed before the emit
        // returns.
        Q_EMIT tabs->tabCloseRequested(0);
        QCOMPARE(tabs->count(), 0);
        // With no tab left the title loses the cluster's name again.
        QCOMPARE(m_app.mainWindow()->windowTitle(), QStringLiteral("Orvanta"));
        // Closing a tab leaves the cluster connected.
        QVERIFY(m_cluster.getSuccessfulConnect()->get());
    }

    void quittingSavesTheGeometryAndStopsInBounds()
    {
        QWidget* window = m_app.mainWindow();
        window->resize(900, 600);
        window->move(40, 50);
        // A window system may apply size and position later than the calls return. Closing before
        // that could save the old geometry.
        QVERIFY(AppHarness::waitFor([window] { return window->width() == 900 && window->pos() == QPoint(40, 50); }));
        window->close();
        // Closing the window must lead to a request to quit, not merely hide it.
        QVERIFY(AppHarness::waitFor([this] { return m_app.quitRequested(); }));
        auto& gui = preferences::OrvantaPreferences::getInstance().getGuiPreferences();
        QCOMPARE(gui.mainWindowSizeX(), 900.0);
        QCOMPARE(gui.mainWindowSizeY(), 600.0);
        QCOMPARE(gui.mainWindowPosX(), 40.0);
        QCOMPARE(gui.mainWindowPosY(), 50.0);
        // stop() reports how long the shutdown took, which is held to a limit here. It ends the
        // application the other slots use, so this slot stays last.
        QVERIFY(m_app.stop() < std::chrono::seconds(20));
    }

private:
    AppHarness m_app;
    // Broker address set in initTestCase, used for the cluster file and again for kcat.
    QString m_bootstrap;
    // Empty until clusterDefinitionsLoadAndATabOpens copies the loaded cluster into it.
    model::cluster::ClusterContext m_cluster;
};

QTEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"
