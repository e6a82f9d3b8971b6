#include "gui/app/OrvantaFrame.h"
#include "gui/app/OrvantaGUI.h"
#include "gui/keyboard/KeyBindingRepository.h"
#include "gui/shell/ClusterTab.h"
#include "gui/shell/sidepane/SidePane.h"
#include "gui/util/BaseDialog.h"
#include "logic/undo/CountingUndoManager.h"
#include "preferences/GuiPreferences.h"
#include "preferences/InternalPreferences.h"
#include "unit/gui/support/ShellTestSupport.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::test;
using Type = model::cluster::ClusterGroupHierarchyType;

namespace {

// The window is a member here, so it is destroyed before the ShellFixture base, and the frame
// inside it goes while the services it uses still exist.
struct FrameFixture : ShellFixture
{
    FrameFixture()
    {
        window.resize(1000, 700);
        frame = new app::OrvantaFrame(&window, core, *clusterConfigs, dialogs);
        // init() runs after construction and before the frame is laid out; the later test that
        // builds its own frame calls it too.
        frame->init();
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(frame);
    }

    void show()
    {
        window.show();
        // QVERIFY returns from this helper only. A failure is recorded, but the calling test goes
        // on.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
    }

    // Selects a node of the cluster as the navigator does.
    void select(const model::cluster::ClusterContext& cluster, Type type)
    {
        // The cluster is made active before its node is selected, and posted work is then run so
        // that the tab is there when select() returns.
        store.setActiveCluster(cluster);
        store.setSelectedClusterTreeNode(cluster, treeNode(cluster, type));
        QCoreApplication::processEvents();
    }

    // The names come from each tab's cluster and not from the tab text, which is set later by a
    // posted job.
    QStringList tabNames() const
    {
        QStringList names;
        for (shell::ClusterTab* tab : frame->getClusterTabs()) {
            names << tab->getClusterContext().getClusterProperties().getName();
        }
        return names;
    }

    QWidget window;
    app::OrvantaFrame* frame = nullptr;
};

} // namespace

class TestOrvantaFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void title_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("portable");
        QTest::addColumn<QString>("title");
        QTest::newRow("none") << false << false << QStringLiteral("Orvanta");
        // Without a cluster the mode follows the program name; with one, the cluster name comes
        // first and the mode stays last.
        QTest::newRow("portable") << false << true << QStringLiteral("Orvanta \u2013 memory-stick mode");
        QTest::newRow("cluster") << true << false << QStringLiteral("dev \u2013 Orvanta");
        QTest::newRow("both") << true << true << QStringLiteral("dev \u2013 Orvanta \u2013 memory-stick mode");
    }
    void title()
    {
        QFETCH(bool, active);
        QFETCH(bool, portable);
        QFETCH(QString, title);
        const auto dev = cluster(QStringLiteral("d"), QStringLiteral("dev"));
        // A static function of its two arguments, so the table needs no window; the next test
        // checks that the window uses it.
        QCOMPARE(app::OrvantaFrame::titleFor(active ? std::optional(dev) : std::nullopt, portable), title);
    }

    void titleFollowsTheSelectedTabAndPortableMode()
    {
        FrameFixture f;
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Orvanta"));
        QVERIFY(!f.store.activeClusterProperty().get());
        const auto dev = cluster(QStringLiteral("d"), QStringLiteral("dev"));
        // The cluster has to be in the store's list, since a tab whose cluster is not listed gets
        // closed.
        f.store.getAllClusterConfigs().setAll({ dev });
        f.select(dev, Type::TOPICS);
        QCOMPARE(f.window.windowTitle(), QStringLiteral("dev \u2013 Orvanta"));
        f.preferences->getInternalPreferences().setMemoryStickMode(true);
        // No events are processed in between: the title changes within the call that sets the
        // mode.
        QCOMPARE(f.window.windowTitle(), QStringLiteral("dev \u2013 Orvanta \u2013 memory-stick mode"));
    }

    void oneTabPerClusterAndTheClusterRowOpensNone()
    {
        FrameFixture f;
        const auto a = cluster(QStringLiteral("a"), QStringLiteral("alpha"));
        const auto b = cluster(QStringLiteral("b"), QStringLiteral("beta"));
        f.store.getAllClusterConfigs().setAll({ a, b });
        f.select(a, Type::CLUSTER_ROOT);
        // Selecting the cluster row itself makes the cluster active but opens no tab.
        QCOMPARE(f.frame->tabPane()->count(), 0);
        f.select(a, Type::TOPICS);
        f.select(a, Type::BROKERS);
        // The second node of alpha is shown in the tab that is already open.
        QCOMPARE(f.tabNames(), QStringList { "alpha" });
        f.select(b, Type::CONSUMERS);
        QCOMPARE(f.tabNames(), (QStringList { "alpha", "beta" }));
        f.select(a, Type::TOPICS);
        // Going back to alpha selects its old tab, and the count of two below shows that none was
        // added.
        QCOMPARE(f.frame->tabPane()->currentWidget(), f.frame->getClusterTab(a));
        QCOMPARE(f.store.activeClusterProperty().get()->getId(), QStringLiteral("a"));
        QCOMPARE(f.store.getOpenClusterTabs().size(), 2);
        // The tab text and tooltip are set once the posted job ran.
        QTRY_COMPARE(f.frame->tabPane()->tabToolTip(0), QStringLiteral("alpha more..."));
        QVERIFY(f.frame->getClusterTab(a)->objectName() != f.frame->getClusterTab(b)->objectName());
    }

    void theViewsAreMadeThroughTheBundlesObjectFactory()
    {
        FrameFixture f;
        const auto a = cluster(QStringLiteral("a"), QStringLiteral("alpha"));
        f.store.getAllClusterConfigs().setAll({ a });
        // TOPICS comes twice on purpose: the second visit must show the panel already made and not
        // ask the factory again.
        for (Type type : { Type::OVERVIEW, Type::TOPICS, Type::BROKERS, Type::CONSUMERS, Type::TOPICS }) {
            f.select(a, type);
        }
        // The side pane's navigator first, then each panel once.
        QCOMPARE(f.objectFactory.made,
            (QStringList { "orvanta::gui::navigator::ClusterGroupTreeView",
                "orvanta::gui::panels::overview::OverviewView", "orvanta::gui::panels::topics::TopicsView",
                "orvanta::gui::panels::brokers::BrokersView", "orvanta::gui::panels::consumers::ConsumersView" }));
    }

    void closingAsksAndCancelKeepsTheData()
    {
        FrameFixture f;
        const auto a = cluster(QStringLiteral("a"), QStringLiteral("alpha"));
        // Connected from the start, so that the end of the test can tell closing the tab from
        // disconnecting the cluster.
        a.getSuccessfulConnect()->set(true);
        f.store.getAllClusterConfigs().setAll({ a });
        f.select(a, Type::TOPICS);
        // One topic stands for the retrieved data, which may go only when the tab really closes.
        f.store.setClusterTopics(a, { pt::model::InternalTopic() });

        f.dialogs.answers << QStringLiteral("Cancel");
        // Emitting the signal stands in for a click on the close button of the tab at index 0.
        Q_EMIT f.frame->tabPane()->tabCloseRequested(0);
        QCOMPARE(f.tabNames().size(), 1);
        QCOMPARE(f.store.getClusterTopics(a)->size(), 1);
        QCOMPARE(
            f.dialogs.asked.value(0), QStringLiteral("Are you sure?|Any retrieved data will be lost.|Close,Cancel"));

        // Closing the dialog without a choice keeps the tab, too.
        f.dialogs.answers << std::nullopt;
        Q_EMIT f.frame->tabPane()->tabCloseRequested(0);
        QCOMPARE(f.tabNames().size(), 1);

        f.dialogs.answers << QStringLiteral("Close");
        Q_EMIT f.frame->tabPane()->tabCloseRequested(0);
        QCOMPARE(f.tabNames().size(), 0);
        // Closing the tab drops the data but leaves the cluster connected, as the next check
        // shows.
        QCOMPARE(f.store.getClusterTopics(a)->size(), 0);
        QVERIFY(a.getSuccessfulConnect()->get());
        // With the last tab gone no cluster is active.
        QVERIFY(!f.store.activeClusterProperty().get());
        QCOMPARE(f.store.getOpenClusterTabs().size(), 0);
    }

    void closeAllAsksPerTab()
    {
        FrameFixture f;
        const auto a = cluster(QStringLiteral("a"), QStringLiteral("alpha"));
        const auto b = cluster(QStringLiteral("b"), QStringLiteral("beta"));
        const auto c = cluster(QStringLiteral("c"), QStringLiteral("gamma"));
        f.store.getAllClusterConfigs().setAll({ a, b, c });
        f.select(a, Type::TOPICS);
        QMenu* single = f.frame->createTabContextMenuFor(f.frame->getClusterTab(a));
        // With a single tab open there are no others to close, so the entry is disabled.
        QVERIFY(!single->findChild<QAction*>(QStringLiteral("CLOSE_OTHER_CLUSTER_TABS"))->isEnabled());
        f.select(b, Type::TOPICS);
        f.select(c, Type::TOPICS);

        QMenu* menu = f.frame->createTabContextMenuFor(f.frame->getClusterTab(b));
        QCOMPARE(menu->actions().size(), 3);
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Close Tab"));
        QVERIFY(menu->findChild<QAction*>(QStringLiteral("CLOSE_OTHER_CLUSTER_TABS"))->isEnabled());
        // The answers are used in tab order: alpha closes, beta stays, gamma closes. A loop that
        // stopped at the first Cancel would ask two questions instead of three.
        f.dialogs.answers << QStringLiteral("Close") << QStringLiteral("Cancel") << QStringLiteral("Close");
        menu->findChild<QAction*>(QStringLiteral("CLOSE_ALL_CLUSTER_TABS"))->trigger();
        QCOMPARE(f.dialogs.asked.size(), 3);
        QCOMPARE(f.tabNames(), QStringList { "beta" });
    }

    // A tab whose cluster is deleted while its question is open is gone when
    // the answer comes: nothing uses it, and the next tab is still asked about.
    void aTabRemovedWhileItsQuestionIsOpen()
    {
        FrameFixture f;
        const auto a = cluster(QStringLiteral("a"), QStringLiteral("alpha"));
        const auto b = cluster(QStringLiteral("b"), QStringLiteral("beta"));
        f.store.getAllClusterConfigs().setAll({ a, b });
        f.select(a, Type::TOPICS);
        f.select(b, Type::TOPICS);
        // A QPointer turns null when its object is destroyed, so it can tell a freed tab from one
        // that was just taken out of the tab pane.
        QPointer<shell::ClusterTab> first = f.frame->getClusterTab(a);
        bool goneWhileAsked = false;
        f.dialogs.whileAsking = [&] {
            // The hook runs at every question, but alpha must go during the first one only.
            if (f.dialogs.asked.size() != 1)
                return;
            // A background delete of alpha ends: its tab closes and is freed.
            f.store.getAllClusterConfigs().setAll({ b });
            // deleteLater() frees an object when its DeferredDelete event is delivered. Sending
            // these events now frees the tab while its question is still open, which is the moment
            // under test.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            goneWhileAsked = first.isNull();
        };
        f.dialogs.answers << QStringLiteral("Close") << QStringLiteral("Close");
        // The predicate picks every tab, so alpha is asked about first and beta second.
        f.frame->closeTabPredicate(true, [](shell::ClusterTab*) { return true; });
        QVERIFY(goneWhileAsked);
        // The answer Close for the freed alpha tab does no harm, and the loop still reaches beta.
        QCOMPARE(f.dialogs.asked.size(), 2);
        QVERIFY(f.tabNames().isEmpty());
        QCOMPARE(f.store.getOpenClusterTabs().size(), 0);
    }

    void clusterListChangesCloseTabsWithoutAsking()
    {
        FrameFixture f;
        const auto a = cluster(QStringLiteral("a"), QStringLiteral("alpha"));
        const auto b = cluster(QStringLiteral("b"), QStringLiteral("beta"));
        const auto c = cluster(QStringLiteral("c"), QStringLiteral("gamma"));
        // Must be connected first, because it is the change from connected to disconnected that
        // closes the tab below.
        a.getSuccessfulConnect()->set(true);
        f.store.getAllClusterConfigs().setAll({ a, b, c });
        f.select(a, Type::TOPICS);
        f.select(b, Type::TOPICS);
        f.select(c, Type::TOPICS);

        // Disconnecting closes the tab; connecting opens none.
        a.getSuccessfulConnect()->set(false);
        QCoreApplication::processEvents();
        // Only the tab of the disconnected cluster goes.
        QCOMPARE(f.tabNames(), (QStringList { "beta", "gamma" }));
        a.getSuccessfulConnect()->set(true);
        QCoreApplication::processEvents();
        QCOMPARE(f.tabNames(), (QStringList { "beta", "gamma" }));

        // A list without the cluster closes its tab.
        f.store.getAllClusterConfigs().setAll({ a, c });
        QCoreApplication::processEvents();
        // Alpha is in the new list but has had no tab since it was disconnected, and being listed
        // does not open one.
        QCOMPARE(f.tabNames(), QStringList { "gamma" });

        // An edited definition (same id, new context) closes the tab too.
        auto edited = cluster(QStringLiteral("c"), QStringLiteral("gamma2"));
        f.store.getAllClusterConfigs().setAll({ a, edited });
        // cluster() made a new context, so the open tab still holds the old definition of c, and
        // the frame closes it instead of updating it.
        QCoreApplication::processEvents();
        QVERIFY(f.tabNames().isEmpty());
        // None of these closings came from the user, so no question was asked.
        QVERIFY(f.dialogs.asked.isEmpty());
    }

    void eachTabListensToTheUndoStateAndASelectedTabAnnouncesIt()
    {
        FrameFixture f;
        QList<QPair<QString, QString>> heard;
        // Just its address is used, as the key under which the listener is registered.
        const int probe = 0;
        f.undo.registerListener(&probe, [&heard](const logic::undo::UndoRedoEvent& event) {
            heard << qMakePair(event.getUndoDescription(), event.getRedoDescription());
        });
        const auto listenerOf = [&f](const model::cluster::ClusterContext& cluster) {
            // The listener is a direct child of the tab with a fixed name, which ties its lifetime
            // to the tab's.
            auto* listener = f.frame->getClusterTab(cluster)->findChild<QObject*>(
                QStringLiteral("undoRedoEventManager"), Qt::FindDirectChildrenOnly);
            return dynamic_cast<app::OrvantaFrame::UndoRedoEventManager*>(listener);
        };
        const auto a = cluster(QStringLiteral("a"), QStringLiteral("alpha"));
        const auto b = cluster(QStringLiteral("b"), QStringLiteral("beta"));
        f.store.getAllClusterConfigs().setAll({ a, b });
        f.select(a, Type::TOPICS);
        f.select(a, Type::BROKERS);
        f.select(b, Type::TOPICS);
        // One listener per tab, each told the state once it was registered.
        QCOMPARE(f.undo.eventBus().handlerCount(), 3);
        QVERIFY(listenerOf(a)->received() >= 1);
        // Beta was registered and selected last, so its count is exact; alpha may have heard later
        // announcements as well, and so is checked with a lower bound.
        QCOMPARE(listenerOf(b)->received(), 1);

        heard.clear();
        // Alpha's count was not pinned above, so the check below is relative to it.
        const int beforeA = listenerOf(a)->received();
        f.frame->showLibraryTab(f.frame->getClusterTab(a));
        // Changing from beta to alpha makes one announcement, which goes over the shared bus to
        // the probe and to both tabs; beta's count rises from 1 to 2.
        QCOMPARE(heard, (QList<QPair<QString, QString>> { { "Undo", "Redo" } }));
        QCOMPARE(listenerOf(a)->received(), beforeA + 1);
        QCOMPARE(listenerOf(b)->received(), 2);
        // Selecting the selected tab again changes nothing and announces nothing.
        f.frame->showLibraryTab(f.frame->getClusterTab(a));
        QCOMPARE(heard.size(), 1);

        // A closed tab's listener leaves the bus with the tab.
        f.store.getAllClusterConfigs().setAll({ a });
        // The tab is freed some time after the list changes, so this waits until the probe and
        // alpha's listener are left.
        QTRY_COMPARE(f.undo.eventBus().handlerCount(), 2);
    }

    void quitWhileTasksRunAsksAndSavesOnlyOnYes()
    {
        FrameFixture f;
        f.show();
        auto toolkit = addTask(f.store);
        // A running task is what makes the frame ask before it closes.
        toolkit->stateProperty().set(common::task::ToolkitTask::State::RUNNING);
        auto& gui = f.preferences->getGuiPreferences();
        // A marker no window here has as its width: while it is still stored, closing has not
        // saved the geometry.
        gui.setMainWindowSizeX(123);
        QStringList& asked = f.dialogs.waitedFor;
        f.dialogs.waitAnswer = false;
        // Answering no refuses the close and must leave the marker alone.
        QVERIFY(!f.frame->close());
        QCOMPARE(asked, (QStringList { "Please wait...", "Waiting for background tasks to finish. Quit anyway?" }));
        QCOMPARE(gui.mainWindowSizeX(), 123.0);
        f.dialogs.waitAnswer = true;
        QVERIFY(f.frame->close());
        // Answering yes saves the real width over the marker.
        QCOMPARE(gui.mainWindowSizeX(), double(f.window.width()));

        toolkit->stateProperty().set(common::task::ToolkitTask::State::SUCCEEDED);
        asked.clear();
        // A no would still refuse the close if the frame asked, so the success below shows that a
        // finished task raises no question.
        f.dialogs.waitAnswer = false;
        QVERIFY(f.frame->close());
        QVERIFY(asked.isEmpty());
    }

    void maximisedWindowKeepsItsNormalGeometry()
    {
        FrameFixture f;
        // This normal geometry is set before the window is maximised, and it is what must be
        // stored.
        f.window.resize(800, 500);
        f.window.move(30, 40);
        f.show();
        f.window.showMaximized();
        // The window system may apply the maximised state late, and saving earlier could store the
        // wrong state.
        QTRY_VERIFY(f.window.isMaximized());
        f.frame->saveWindowState();
        // Read through reopened preferences, so the values must have been written to the store and
        // not just kept in memory.
        auto stored = f.reopenPreferences();
        auto& gui = stored->getGuiPreferences();
        QCOMPARE(gui.windowMaximised(), true);
        QCOMPARE(gui.mainWindowSizeX(), 800.0);
        QCOMPARE(gui.mainWindowSizeY(), 500.0);
        QCOMPARE(gui.mainWindowPosX(), 30.0);
    }

    void positionOffEveryScreen_data()
    {
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<bool>("outside");
        QTest::newRow("inside") << QPoint(100, 100) << false;
        QTest::newRow("right edge counts as inside") << QPoint(1920, 500) << false;
        // The edge itself is inside: 0 + 1080 = 1080 is accepted although the last pixel row is
        // 1079, so QRect::contains() would give another result.
        QTest::newRow("bottom edge") << QPoint(10, 1080) << false;
        // The second screen ends at 1920 + 1280 = 3200, so 3201 is the first x outside.
        QTest::newRow("past the right of both") << QPoint(3201, 500) << true;
        // The x lies on the second screen, but that one is 800 high, and the taller first screen
        // ends at x 1920. A test against the bounding box of both would wrongly accept this point.
        QTest::newRow("right of the first, below the second") << QPoint(1921, 900) << true;
        QTest::newRow("left of the screen") << QPoint(-1, 10) << true;
        QTest::newRow("on the second screen") << QPoint(2500, 200) << false;
        QTest::newRow("below the second screen") << QPoint(2500, 900) << true;
    }
    void positionOffEveryScreen()
    {
        QFETCH(QPoint, position);
        QFETCH(bool, outside);
        const QList<QRect> screens { QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 800) };
        QCOMPARE(app::OrvantaGUI::isWindowPositionOutOfBounds(position, screens), outside);
    }

    // Where the window opens, from its outer rectangle: unchanged while the
    // screens' usable parts hold it, else moved and shrunk into the usable
    // part of the screen that holds its corner.
    void windowFitsTheScreens_data()
    {
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QList<QRect>>("available");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("fitted");
        const QList<QRect> scaled { QRect(0, 0, 1280, 800) };
        const QList<QRect> panel { QRect(0, 0, 1280, 800) };
        // A panel 28 pixels high at the top leaves 800 - 28 = 772 usable.
        const QList<QRect> belowPanel { QRect(0, 28, 1280, 772) };
        const QList<QRect> two { QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 800) };
        const QList<QRect> twoAvailable { QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 800) };
        // The width is cut from 1366 to 1280, which leaves x = 0. The height of 768 fits, so y
        // moves up just to 800 - 768 = 32.
        QTest::newRow("default on a screen at twice the scale")
            << scaled << scaled << QRect(100, 100, 1366, 768) << QRect(0, 32, 1280, 768);
        QTest::newRow("fits as it is") << scaled << scaled << QRect(100, 100, 900, 600) << QRect(100, 100, 900, 600);
        QTest::newRow("whole screen") << scaled << scaled << QRect(0, 0, 1280, 800) << QRect(0, 0, 1280, 800);
        // The size is kept and the window moves left to 1280 - 900 = 380.
        QTest::newRow("cut at the right") << scaled << scaled << QRect(700, 50, 900, 600) << QRect(380, 50, 900, 600);
        QTest::newRow("cut at the bottom") << scaled << scaled << QRect(10, 500, 900, 600) << QRect(10, 200, 900, 600);
        QTest::newRow("larger both ways") << scaled << scaled << QRect(40, 30, 3000, 2000) << QRect(0, 0, 1280, 800);
        QTest::newRow("above the top") << scaled << scaled << QRect(10, -40, 900, 600) << QRect(10, 0, 900, 600);
        QTest::newRow("under a top panel")
            << panel << belowPanel << QRect(100, 0, 800, 600) << QRect(100, 28, 800, 600);
        // The usable part starts at x 1920 and is 1280 wide, so the window fills its width, with y
        // at 800 - 768 = 32.
        QTest::newRow("on the second screen")
            << two << twoAvailable << QRect(2000, 100, 1366, 768) << QRect(1920, 32, 1280, 768);
        // The task bar takes the last 40 rows, so y becomes 1040 - 768 = 272.
        QTest::newRow("over the first's task bar")
            << two << twoAvailable << QRect(100, 400, 1366, 768) << QRect(100, 272, 1366, 768);
        // No single screen holds it, but x from 1500 to 2500 and y from 100 to 700 are covered by
        // the two usable parts together, so it stays.
        QTest::newRow("across both screens")
            << two << twoAvailable << QRect(1500, 100, 1000, 600) << QRect(1500, 100, 1000, 600);
        // The corner at y 900 is below the second screen. The window goes to the first one
        // instead: 1920 - 800 = 1120 and 1040 - 600 = 440.
        QTest::newRow("corner on no screen")
            << two << twoAvailable << QRect(2500, 900, 800, 600) << QRect(1120, 440, 800, 600);
    }

    void windowFitsTheScreens()
    {
        QFETCH(QList<QRect>, screens);
        QFETCH(QList<QRect>, available);
        QFETCH(QRect, window);
        QFETCH(QRect, fitted);
        QCOMPARE(app::OrvantaGUI::fitToScreens(window, screens, available), fitted);
    }

    void sidePaneLeavesWhenEmptyAndItsWidthIsSaved()
    {
        FrameFixture f;
        // Set before the window is shown, so that the first layout has to use the stored width.
        f.preferences->getGuiPreferences().setSidePaneWidth(260);
        f.show();
        QSplitter* split = f.frame->splitPane();
        QCOMPARE(split->indexOf(f.frame->sidePane()), 0);
        QTRY_COMPARE(split->sizes().value(0), 260);

        // Dragging the divider stores the width at once.
        QSplitterHandle* handle = split->handle(1);
        // Handle 1 lies between the side pane and the tabs; QSplitter keeps handle 0 hidden.
        const QPoint start = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, start);
        QTest::mouseMove(handle, start + QPoint(40, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(40, 0));
        // Compared with the width the splitter really has and not with 260 + 40, since size limits
        // may stop the drag early.
        QTRY_COMPARE(f.preferences->getGuiPreferences().sidePaneWidth(), double(split->sizes().value(0)));
        // Without this the check above would also pass for a drag that did not move the divider.
        QVERIFY(split->sizes().value(0) != 260);
        const double width = f.preferences->getGuiPreferences().sidePaneWidth();

        f.frame->sidePane()->toggle(preferences::SidePaneType::KAFKA_CLUSTERS);
        f.frame->sidePane()->toggle(preferences::SidePaneType::HEALTH);
        // Both panes were open at the start; with the second one closed the side pane is empty and
        // leaves the splitter, hence -1.
        QCOMPARE(split->indexOf(f.frame->sidePane()), -1);
        f.frame->sidePane()->toggle(preferences::SidePaneType::HEALTH);
        QCOMPARE(split->indexOf(f.frame->sidePane()), 0);
        // The pane comes back at the dragged width, not at the 260 it started with.
        QTRY_COMPARE(double(split->sizes().value(0)), width);
    }

    void loadsTheSavedClusterDefinitions()
    {
        FrameFixture f;
        auto saved = cluster(QStringLiteral("s"), QStringLiteral("saved"));
        // Written to the configuration file and not to the store, so the cluster can reach the
        // list only by being loaded.
        f.clusterConfigs->updateConfigFileWithClusterContext(
            false, saved, logic::cluster::ClusterConfigService::Operation::SAVE);
        f.frame->openClusterConfig();
        // Waits, because the loaded list may arrive after openClusterConfig() has returned.
        QTRY_COMPARE(f.store.getAllClusterConfigs().size(), 1);
        QCOMPARE(f.store.getAllClusterConfigs().at(0).getClusterProperties().getName(), QStringLiteral("saved"));
    }

    // The window's key bindings are the stored ones; a dialog of the window
    // follows them, also after a change made while the program runs.
    void keyBindingsComeFromThePreferencesAndHoldInTheWindowsDialogs()
    {
        ShellFixture f;
        // The two stored lists belong together by index: Close Tab has ctrl+shift+W and Close
        // dialog has ctrl+K. They must be stored before the frame is built, which is why this test
        // uses ShellFixture and makes the frame itself.
        f.preferences->putStringList(
            preferences::OrvantaPreferences::BIND_NAMES, QStringList { "Close Tab", "Close dialog" });
        f.preferences->putStringList(
            preferences::OrvantaPreferences::BINDINGS, QStringList { "ctrl+shift+W", "ctrl+K" });
        QWidget window;
        auto* frame = new app::OrvantaFrame(&window, f.core, *f.clusterConfigs, f.dialogs);
        frame->init();
        QCOMPARE(
            frame->closeTabShortcut()->shortcut(), QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_W));

        util::BaseDialog dialog(&window);
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        // Escape closes a plain QDialog, but here the stored ctrl+K has taken its place.
        QVERIFY(dialog.isVisible());
        QTest::keyClick(&dialog, Qt::Key_K, Qt::ControlModifier);
        QVERIFY(!dialog.isVisible());

        // The dialog already exists when the binding changes, so it has to follow the frame's
        // repository and not a copy taken at its creation.
        frame->keyBindings().put(keyboard::KeyBinding::CLOSE, QStringLiteral("ctrl+J"));
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_K, Qt::ControlModifier);
        // The earlier combination must stop working, not just gain a second one beside it.
        QVERIFY(dialog.isVisible());
        QTest::keyClick(&dialog, Qt::Key_J, Qt::ControlModifier);
        QVERIFY(!dialog.isVisible());

        // A menu built after a change carries it.
        frame->keyBindings().put(keyboard::KeyBinding::CLOSE_CLUSTER_TAB, QStringLiteral("ctrl+alt+W"));
        // The menu can be built without a tab, and the unique_ptr deletes it at the end of the
        // test.
        std::unique_ptr<QMenu> menu(frame->createTabContextMenuFor(nullptr));
        QCOMPARE(menu->findChild<QAction*>(QStringLiteral("CLOSE_CLUSTER_TAB"))->shortcut(),
            QKeySequence(Qt::ControlModifier | Qt::AltModifier | Qt::Key_W));
    }
};

QTEST_MAIN(TestOrvantaFrame)
#include "tst_OrvantaFrame.moc"
