/*
 * Drives a MainToolBar built over a ShellFixture and checks its buttons, its task indicator and
 * the pop-over that lists background tasks. A test adds tasks to the fixture's store and changes
 * their state or progress, then runs the pending events before it reads the indicator or the list,
 * so the toolbar may update late. The fixture and the toolbar are made anew in each test, so no
 * task carries over.
 */
#include "gui/shell/MainToolBar.h"
#include "gui/shell/TaskIndicator.h"
#include "unit/gui/support/ShellTestSupport.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>

using namespace orvanta;
using namespace orvanta::gui;
using namespace orvanta::gui::test;
using State = common::task::ToolkitTask::State;

class TestMainToolBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonsCarryTheirIds()
    {
        ShellFixture f;
        shell::MainToolBar bar(nullptr, f.core);
        QCOMPARE(bar.objectName(), QStringLiteral("mainToolBar"));
        for (const char* id :
            { "mtbEditClusterBtn", "mtbDeleteClusterBtn", "mtbConnectClusterBtn", "mtbDisconnectClusterBtn" }) {
            QVERIFY2(bar.findChild<QToolButton*>(QString::fromLatin1(id)), id);
        }
        int unnamed = 0;
        for (auto* button : bar.findChildren<QToolButton*>()) {
            if (button->defaultAction() == bar.newConnectionAction()
                || button->defaultAction() == bar.websiteAction()) {
                QVERIFY(button->objectName().isEmpty());
                ++unnamed;
            }
        }
        // The loop would pass without a match, so the count proves that both actions have a
        // button.
        QCOMPARE(unnamed, 2);
        QCOMPARE(bar.newConnectionAction()->text(), QStringLiteral("New Connection"));
        QCOMPARE(bar.fixedSpacer()->width(), 50);
    }

    void indicatorFollowsTheTasks()
    {
        ShellFixture f;
        shell::MainToolBar bar(nullptr, f.core);
        shell::TaskIndicator* indicator = bar.taskIndicator();
        QCOMPARE(indicator->progress(), 1.0);
        QCOMPARE(indicator->toolTip(), QStringLiteral("Background Tasks are done"));

        auto a = addTask(f.store);
        a->stateProperty().set(State::RUNNING);
        QCoreApplication::processEvents();
        QVERIFY(indicator->isIndeterminate());
        QCOMPARE(indicator->toolTip(), QStringLiteral("Background Tasks are running"));

        auto b = addTask(f.store);
        b->stateProperty().set(State::RUNNING);
        a->updateProgress(2, 10);
        b->updateProgress(6, 10);
        QCoreApplication::processEvents();
        // 2 of 10 and 6 of 10 give 0.4, both as 8 / 20 and as the mean of 0.2 and 0.6. The
        // tolerance takes up floating-point rounding.
        QVERIFY(qAbs(indicator->progress() - 0.4) < 1e-9);
        // One running task of unknown length is enough to make the whole indicator indeterminate,
        // though the other still stands at 6 of 10.
        a->updateProgress(-1, -1);
        QCoreApplication::processEvents();
        QVERIFY(indicator->isIndeterminate());

        a->stateProperty().set(State::SUCCEEDED);
        b->stateProperty().set(State::SUCCEEDED);
        QCoreApplication::processEvents();
        QCOMPARE(indicator->progress(), 1.0);
        QCOMPARE(indicator->toolTip(), QStringLiteral("Background Tasks are done"));
    }

    void clicksTogglePopOverWithAFreshListThatKeepsFinishedTasks()
    {
        ShellFixture f;
        QWidget window;
        auto* bar = new shell::MainToolBar(nullptr, f.core, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto task = addTask(f.store);
        task->updateTitle(QStringLiteral("Loading topics"));
        task->stateProperty().set(State::RUNNING);
        QCoreApplication::processEvents();

        QTest::mouseClick(bar->taskIndicator(), Qt::LeftButton);
        QFrame* popOver = bar->progressViewPopOver();
        QVERIFY(popOver && popOver->isVisible());
        auto* list = popOver->findChild<QListWidget*>(QStringLiteral("taskProgressView"));
        QCOMPARE(list->count(), 1);
        QVERIFY(list->item(0)->text().startsWith(QStringLiteral("Loading topics")));
        task->stateProperty().set(State::SUCCEEDED);
        QCoreApplication::processEvents();
        // The store drops the task when it ends, but the open list keeps its row, so the list
        // cannot simply mirror the store.
        QCOMPARE(f.store.getBackgroundTasks().size(), 0);
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Loading topics (done)"));

        bar->toggleTaskPopOver();
        QVERIFY(!popOver->isVisible());
        bar->toggleTaskPopOver();
        QVERIFY(popOver->isVisible());
        QCOMPARE(bar->progressViewPopOver(), popOver);
        // The frame is the same one, but its list starts empty, as the finished task has left the
        // store. The list is looked up again because the earlier pointer need not outlive a
        // reopening.
        QCOMPARE(popOver->findChild<QListWidget*>(QStringLiteral("taskProgressView"))->count(), 0);
        popOver->hide();
    }
};

QTEST_MAIN(TestMainToolBar)
#include "tst_MainToolBar.moc"
