/*
 * Checks where a TaskRunner puts its mask, who hears of a task's end and when running work is
 * asked to stop. Most tests start work that blocks on a worker thread, look at the masks or delete
 * the context while it is held there, then release it. The QTRY macros that follow turn the event
 * loop, so that queued handlers can run on the test's thread before the results are compared. Work
 * and handlers write to locals of the test function by reference, so a test must see the task end
 * before it returns.
 */
#include "gui/async/ViewTask.h"
#include "unit/gui/support/PanelFixture.h"

#include <QtCore/QSemaphore>
#include <QtTest/QTest>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>

using namespace orvanta;
using gui::async::Mask;
using gui::async::TaskRunner;
using widgets::masker::MaskerPaneWidget;

// Registers Mask with Qt's meta-type system, through which addColumn and QFETCH pass typed values.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(gui::async::Mask)

namespace {

// Work that blocks its worker until released, so that a test can look at the
// masks while it runs.
struct Gate
{
    // Starts with no permits, so the first wait blocks until someone releases.
    QSemaphore open;
    // Adds far more permits than the tests take, so later waits pass too. Permits stay in the
    // semaphore, so a release that comes before the wait is not lost.
    void release() { open.release(1000); }
    // Gives up after 10 seconds and returns false, so a test that never releases the gate cannot
    // hang its worker for good.
    bool wait() { return open.tryAcquire(1, 10000); }
};

// Which mask covers a running task: the main window's pane, the anchor's
// window or none.
QString maskOf(gui::test::PanelFixture& f, QWidget& anchorWindow)
{
    // The main pane is asked first, so "main" is the answer even if the anchor's window were
    // masked as well.
    if (!f.masker.popupsOf(f.pane).isEmpty()) {
        return QStringLiteral("main");
    }
    // Looks only at direct children of the window. A window that has no masker pane gives null and
    // counts as unmasked.
    auto* own = anchorWindow.findChild<MaskerPaneWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (own && !f.masker.popupsOf(own).isEmpty()) {
        return QStringLiteral("own");
    }
    return QStringLiteral("none");
}

} // namespace

// Each test function, and each data row, builds its own fixture, so masks and dialogs recorded by
// one run cannot show up in the next.
class tst_TaskRunner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void masksWhereThePolicySays_data()
    {
        QTest::addColumn<Mask>("mask");
        QTest::addColumn<bool>("anchor");
        QTest::addColumn<bool>("pane");
        QTest::addColumn<QString>("expected");

        // The two window policies fall back on each other: MainWindow without a pane masks the
        // anchor's window, and OwnWindow without an anchor masks the main pane. With neither at
        // hand the work still runs, only unmasked. Mask::None stays unmasked even when both are
        // there.
        QTest::newRow("main window, anchor, pane") << Mask::MainWindow << true << true << "main";
        QTest::newRow("main window, anchor, no pane") << Mask::MainWindow << true << false << "own";
        QTest::newRow("main window, no anchor, pane") << Mask::MainWindow << false << true << "main";
        QTest::newRow("main window, nothing") << Mask::MainWindow << false << false << "none";
        QTest::newRow("own window, anchor, pane") << Mask::OwnWindow << true << true << "own";
        QTest::newRow("own window, anchor, no pane") << Mask::OwnWindow << true << false << "own";
        QTest::newRow("own window, no anchor, pane") << Mask::OwnWindow << false << true << "main";
        QTest::newRow("own window, nothing") << Mask::OwnWindow << false << false << "none";
        QTest::newRow("none, anchor, pane") << Mask::None << true << true << "none";
    }

    void masksWhereThePolicySays()
    {
        QFETCH(Mask, mask);
        QFETCH(bool, anchor);
        QFETCH(bool, pane);
        QFETCH(QString, expected);

        gui::test::PanelFixture f;
        if (!pane) {
            f.masker.setMaskerPane(nullptr);
        }
        // The anchor sits in a window of its own, apart from the main one.
        QWidget anchorWindow;
        // The anchor is a child widget rather than the window itself, so the runner has to find
        // the window from it.
        auto* anchorWidget = new QWidget(&anchorWindow);
        const TaskRunner runner(
            gui::async::TaskServices::from(f.services().build()), mask, anchor ? anchorWidget : nullptr);

        Gate gate;
        QObject context;
        bool answered = false;
        runner.run(
            &context, QStringLiteral("Working..."), [&gate] { return gate.wait(); },
            [&answered](bool opened) { answered = opened; }, QStringLiteral("Failed"));

        // No event loop has turned since run was called, so the mask must already be up when run
        // returns. The closed gate keeps the task from ending before this look.
        QCOMPARE(maskOf(f, anchorWindow), expected);
        gate.release();
        // The handler stores what wait returned, so this holds only if the work ended through the
        // release and not through the 10 second timeout.
        QTRY_VERIFY(answered);
        QTRY_COMPARE(maskOf(f, anchorWindow), QStringLiteral("none"));
        QVERIFY(f.dialogs.shown.isEmpty());
    }

    void withoutExecutorNothingRuns()
    {
        gui::test::PanelFixture f;
        bool ran = false;
        // Both the executor and the masker are taken out of the fixture's bundle, which leaves the
        // runner nothing to run the work with or to mask.
        const TaskRunner runner(
            gui::async::TaskServices::from(f.services().taskExecutor(nullptr).maskerService(nullptr).build()),
            Mask::None);
        QObject context;
        runner.run(
            &context, QStringLiteral("Working..."), [&ran] { ran = true; }, [] {}, QStringLiteral("Failed"));
        // Gives anything that was queued a chance to run before the flag is checked.
        QCoreApplication::processEvents();
        QVERIFY(!ran);
    }

    // Who hears of the end: the success handler, the error dialog and the
    // failure handler, by context and outcome.
    void answersOnlyWhileTheContextLives_data()
    {
        QTest::addColumn<bool>("outliving");
        QTest::addColumn<bool>("deleteContext");
        QTest::addColumn<bool>("fail");
        QTest::addColumn<QString>("errorTitle");
        QTest::addColumn<bool>("succeeded");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<bool>("failed");

        // With run, deleting the context silences success handler, dialog and failure handler
        // alike. With runOutliving the same deletion changes nothing. The row without a title
        // expects no dialog, but the failure handler is still called.
        QTest::newRow("success") << false << false << false << "Failed" << true << QStringList() << false;
        QTest::newRow("failure") << false << false << true << "Failed" << false << QStringList { "Failed" } << true;
        QTest::newRow("failure without title") << false << false << true << "" << false << QStringList() << true;
        QTest::newRow("success, context gone") << false << true << false << "Failed" << false << QStringList() << false;
        QTest::newRow("failure, context gone") << false << true << true << "Failed" << false << QStringList() << false;
        QTest::newRow("outliving success") << true << true << false << "Failed" << true << QStringList() << false;
        QTest::newRow("outliving failure")
            << true << true << true << "Failed" << false << QStringList { "Failed" } << true;
    }

    void answersOnlyWhileTheContextLives()
    {
        QFETCH(bool, outliving);
        QFETCH(bool, deleteContext);
        QFETCH(bool, fail);
        QFETCH(QString, errorTitle);
        QFETCH(bool, succeeded);
        QFETCH(QStringList, dialogs);
        QFETCH(bool, failed);

        gui::test::PanelFixture f;
        const TaskRunner runner(gui::async::TaskServices::from(f.services().build()), Mask::MainWindow);
        Gate gate;
        // Held by pointer so that it can be destroyed while the work is still running.
        auto context = std::make_unique<QObject>();
        bool successCalled = false;
        bool failureCalled = false;
        const auto work = [&gate, fail] {
            gate.wait();
            if (fail) {
                throw std::runtime_error("broken");
            }
            return 7;
        };
        // Turns true only if the work's own result, 7, arrives; a call with another value would
        // count as no success.
        const auto onSuccess = [&successCalled](int value) { successCalled = value == 7; };
        const auto onFailure = [&failureCalled](std::exception_ptr) { failureCalled = true; };
        if (outliving) {
            // Takes no context, so the deletion below has nothing to act on here.
            runner.runOutliving(QStringLiteral("Working..."), work, onSuccess, errorTitle, onFailure);
        } else {
            runner.run(context.get(), QStringLiteral("Working..."), work, onSuccess, errorTitle, onFailure);
        }
        // Must come before the release: the work is still held, so its end is sure to find the
        // context gone.
        if (deleteContext) {
            context.reset();
        }
        gate.release();
        // The mask goes once the task and its handlers have ended, whoever heard of it.
        QTRY_VERIFY(f.idle());
        // Plain compares are enough from here on, even for handlers that must not have been
        // called, because an idle fixture means nothing more is to come.
        QCOMPARE(successCalled, succeeded);
        QCOMPARE(f.dialogs.errorTitles(), dialogs);
        QCOMPARE(failureCalled, failed);
        if (!dialogs.isEmpty()) {
            // The dialog's message is the text of the thrown exception, while its title is the one
            // given to the runner.
            QCOMPARE(f.dialogs.ofKind(QStringLiteral("error")).constFirst().message, QStringLiteral("broken"));
        }
    }

    // Work that takes a stop token is asked to stop once its context is
    // destroyed; work whose context outlives it never is.
    void stopsTheWorkWhenTheContextGoes_data()
    {
        QTest::addColumn<bool>("deleteContext");
        QTest::newRow("context deleted") << true;
        QTest::newRow("context lives") << false;
    }

    void stopsTheWorkWhenTheContextGoes()
    {
        QFETCH(bool, deleteContext);

        gui::test::PanelFixture f;
        const TaskRunner runner(gui::async::TaskServices::from(f.services().build()), Mask::MainWindow);
        auto context = std::make_unique<QObject>();
        // Used the other way round here: the worker releases it and the test waits.
        Gate started;
        std::mutex mutex;
        // The _any variant is needed because std::condition_variable has no wait that takes a stop
        // token.
        std::condition_variable_any wake;
        bool letGo = false;
        // Set last by the worker and read first by the test, so that the plain bool stopped,
        // written just before it, is visible once ended is seen true.
        std::atomic<bool> ended { false };
        bool stopped = false;
        bool answered = false;
        runner.run(
            context.get(), QStringLiteral("Searching..."),
            [&](std::stop_token stop) {
                started.release();
                std::unique_lock lock(mutex);
                // Stopped by the context's end, or let go by the test.
                wake.wait(lock, stop, [&letGo] { return letGo; });
                stopped = stop.stop_requested();
                ended = true;
            },
            [&answered] { answered = true; }, QStringLiteral("Failed"));
        // Makes sure the work is already running, so that the deletion stops work in progress and
        // not a task still waiting for its turn.
        QVERIFY(started.wait());
        if (deleteContext) {
            context.reset();
        } else {
            {
                // The flag changes under the mutex, so the change cannot slip in between the
                // worker's check of it and its going to sleep, which would lose the wake-up.
                const std::lock_guard lock(mutex);
                letGo = true;
            }
            wake.notify_all();
        }
        QTRY_VERIFY(ended);
        QTRY_VERIFY(f.idle());
        // A deleted context both stops the work and silences its handler; a living one does
        // neither, so the two flags are opposites in each row.
        QCOMPARE(answered, !deleteContext);
        QCOMPARE(stopped, deleteContext);
        // Once the call has ended, the context's end concerns it no more.
        context.reset();
        QVERIFY(f.dialogs.shown.isEmpty());
    }
};

// Creates the application object before any test runs; the widgets and the event loop used above
// depend on it.
QTEST_MAIN(tst_TaskRunner)
#include "tst_TaskRunner.moc"
