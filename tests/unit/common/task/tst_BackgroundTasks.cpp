/*
 * Runs tasks through a real executor and its worker threads and checks callbacks, states and
 * progress from the test's own thread. That thread doubles as the UI thread: callbacks are posted
 * to it, so their effects show only once a QTRY macro lets its event loop run. Each test gets a
 * fresh executor, while the recording state manager is shared and emptied between tests. Blocking
 * tasks spin on flags, so a test can hold work in a known state before it cancels, releases or
 * shuts down.
 */
#include "common/concurrent/VeThreadUtils.h"
#include "common/service/StateManager.h"
#include "common/task/BackgroundTask.h"
#include "common/task/DefaultTaskExecutor.h"
#include "common/task/ToolkitTask.h"
#include "unit/common/support/UiThreadBarrier.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QThread>
#include <QtTest/QTest>
#include <atomic>

using namespace orvanta::common;
using namespace orvanta::common::task;
using namespace std::chrono_literals;

namespace {

class RecordingStateManager : public service::StateManager
{
public:
    binding::ObservableList<std::shared_ptr<ToolkitTask>> tasks;
    // Keeps only the toolkit side, so the list shows which executions were registered and in what
    // order.
    void addBackgroundTask(std::shared_ptr<BackgroundTaskBase>, std::shared_ptr<ToolkitTask> toolkitTask) override
    {
        tasks.append(toolkitTask);
    }
    binding::ObservableList<std::shared_ptr<ToolkitTask>>& getBackgroundTasks() override { return tasks; }
};

// The class name is itself test data: the default title must equal it, so renaming the class
// breaks that test.
class RefreshConsumersTask : public BackgroundTask<int>
{
public:
    int call() override { return 7; }
};

// Runs until cancelled (interrupted) or released.
class BlockingTask : public BackgroundTask<int>
{
public:
    // Tests wait for this before they cancel, so that the cancel meets running work and not a task
    // still in the queue.
    std::atomic<bool> started { false };
    std::atomic<bool> interrupted { false };
    std::atomic<bool> release { false };
    // Polls every 2 ms and has two ways out: a release returns 1 and counts as success, an
    // interruption throws. The interrupted flag is set before the throw, so a test can tell that
    // the worker itself noticed, not just that the state changed.
    int call() override
    {
        started = true;
        while (!release) {
            if (concurrent::VeThreadUtils::isInterrupted()) {
                interrupted = true;
                throw concurrent::InterruptedException();
            }
            QThread::msleep(2);
        }
        return 1;
    }
};

} // namespace

class BackgroundTasksTest : public QObject
{
    Q_OBJECT

private:
    // Declared before the executor, so it is destroyed after it.
    RecordingStateManager m_state;
    std::unique_ptr<DefaultTaskExecutor> m_executor;

private Q_SLOTS:
    void init() { m_executor = std::make_unique<DefaultTaskExecutor>(m_state); }
    // The list is cleared because m_state serves all test functions. A test may already have shut
    // the executor down, so a second shutdown has to work here.
    void cleanup()
    {
        m_executor->shutdown();
        m_executor.reset();
        m_state.tasks.clear();
    }

    // A wrapped function has no task class of its own to take a title from, so its title stays
    // empty.
    void defaultTitleIsSimpleClassNameAndWrappedTitleEmpty()
    {
        RefreshConsumersTask task;
        QCOMPARE(task.titleProperty().get(), QStringLiteral("RefreshConsumersTask"));
        QCOMPARE(BackgroundTask<int>::wrap([] { return 1; })->titleProperty().get(), QString());
    }

    void workDonePercentageIsAFraction()
    {
        RefreshConsumersTask task;
        QCOMPARE(task.workDonePercentage(), 0.0);
        // A total of zero must give 0.0 and not a division by zero; 5 of 10 then gives 0.5.
        task.updateProgress(5, 0);
        QCOMPARE(task.workDonePercentage(), 0.0);
        task.updateProgress(5, 10);
        QCOMPARE(task.workDonePercentage(), 0.5);
    }

    void successCallbacksRunOnUiThreadWithFinishedFirst()
    {
        auto task = std::make_shared<RefreshConsumersTask>();
        QStringList calls;
        QThread* callbackThread = nullptr;
        QThread* workThread = nullptr;
        auto wrapped = BackgroundTask<int>::wrap([&] {
            workThread = QThread::currentThread();
            return 3;
        });
        wrapped->onRunning([&] { calls << "running"; })
            .onFinished([&] { calls << "finished"; })
            .onSuccess([&](const int& v) {
                calls << QString::number(v);
                callbackThread = QThread::currentThread();
            });
        auto toolkit = m_executor->execute(wrapped);
        // The whole list is compared, so the order counts as well: running, then finished, then
        // the success value. Once "3" is there the work has returned, and workThread can be read.
        QTRY_COMPARE(calls, (QStringList { "running", "finished", "3" }));
        QCOMPARE(callbackThread, QThread::currentThread());
        QVERIFY(workThread != QThread::currentThread());
        QCOMPARE(toolkit->state(), ToolkitTask::State::SUCCEEDED);
        // The toolkit task holds its result as std::any; any_cast throws unless the stored type is
        // exactly int.
        QCOMPARE(std::any_cast<int>(toolkit->value()), 3);
    }

    void failureReachesExceptionCallbackAfterFinished()
    {
        QStringList calls;
        auto task = BackgroundTask<void>::wrap([] { throw std::runtime_error("bad"); });
        // An exception_ptr cannot be inspected directly, so the callback rethrows it to get at the
        // message.
        task->onFinished([&] { calls << "finished"; }).onFailure([&](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                calls << QString::fromUtf8(ex.what());
            }
        });
        task->onSuccess([&] { calls << "success"; });
        m_executor->execute(task);
        QTRY_COMPARE(calls, (QStringList { "finished", "bad" }));
    }

    void onlyFinishedRunsForBothOutcomes()
    {
        int finished = 0;
        auto ok = BackgroundTask<int>::wrap([] { return 1; });
        ok->onFinished([&] { ++finished; });
        // The lambda needs its explicit int return type: with only a throw in its body, void would
        // be deduced.
        auto bad = BackgroundTask<int>::wrap([]() -> int { throw 1; });
        bad->onFinished([&] { ++finished; });
        m_executor->execute(ok);
        m_executor->execute(bad);
        QTRY_COMPARE(finished, 2);
    }

    void nonStandardFailureIsWrapped()
    {
        std::exception_ptr received;
        auto task = BackgroundTask<int>::wrap([]() -> int { throw 42; });
        task->onFailure([&](std::exception_ptr e) { received = e; });
        m_executor->execute(task);
        QTRY_VERIFY(received != nullptr);
        // The work threw a plain int, so this passes only if the failure was turned into something
        // derived from std::exception on its way to the callback.
        QVERIFY_THROWS_EXCEPTION(std::exception, std::rethrow_exception(received));
    }

    void onlyTasksShownToUserAreRegistered()
    {
        auto hidden = BackgroundTask<int>::wrap([] { return 1; });
        auto shown = BackgroundTask<int>::wrap([] { return 2; });
        shown->showToUser().set(true);
        auto toolkit = m_executor->execute(shown);
        m_executor->execute(hidden);
        auto scheduled = BackgroundTask<int>::wrap([] { return 3; });
        scheduled->showToUser().set(true);
        // Waiting for the scheduled work makes sure it had its chance to register before the list
        // is read. It asks to be shown too, yet the expected list holds only the task given to
        // execute().
        m_executor->schedule(scheduled, 0ms)->waitForDone(2000ms);
        QCOMPARE(m_state.tasks.items(), (QList<std::shared_ptr<ToolkitTask>> { toolkit }));
    }

    void cancellingInterruptsWorkerAndRunsNoCallbacks()
    {
        auto task = std::make_shared<BlockingTask>();
        int callbacks = 0;
        task->onSuccess([&](const int&) { ++callbacks; }).onFailure([&](std::exception_ptr) { ++callbacks; });
        task->onFinished([&] { ++callbacks; });
        auto toolkit = m_executor->execute(task);
        QTRY_VERIFY(task->started);
        task->cancel();
        QTRY_VERIFY(task->interrupted);
        QTRY_COMPARE(toolkit->state(), ToolkitTask::State::CANCELLED);
        // A callback still queued for this thread would leave the count at 0 and go unnoticed, so
        // the queue has to be worked off before the count is read.
        QVERIFY(orvanta::tests::uiThreadCaughtUp());
        QCOMPARE(callbacks, 0);

        // Cancelling the toolkit task sets the task's flag.
        auto second = std::make_shared<BlockingTask>();
        auto secondToolkit = m_executor->execute(second);
        QTRY_VERIFY(second->started);
        QVERIFY(secondToolkit->cancel());
        QVERIFY(second->isCanceled());
        QTRY_VERIFY(second->interrupted);
    }

    void progressIsIndeterminateUntilReplacedAndThenForwarded()
    {
        auto task = std::make_shared<BlockingTask>();
        auto toolkit = m_executor->execute(task);
        QTRY_VERIFY(task->started);
        QVERIFY(orvanta::tests::uiThreadCaughtUp());
        // -1.0 is the indeterminate value; updateProgress(1, 4) below replaces it with 0.25.
        QCOMPARE(toolkit->progress(), -1.0);
        task->updateProgress(1, 4);
        task->updateMessage("step");
        task->updateTitle("Title");
        QTRY_COMPARE(toolkit->progress(), 0.25);
        QTRY_COMPARE(toolkit->messageProperty().get(), QStringLiteral("step"));
        QTRY_COMPARE(toolkit->titleProperty().get(), QStringLiteral("Title"));
        // Lets the work end normally; otherwise it would block until cleanup shuts the executor
        // down.
        task->release = true;
        QTRY_COMPARE(toolkit->state(), ToolkitTask::State::SUCCEEDED);
    }

    void thenRunsBothCallsAndOnlyChainedCallbacks()
    {
        int firstCallbacks = 0;
        auto first = BackgroundTask<int>::wrap([] { return 20; });
        first->onSuccess([&](const int&) { ++firstCallbacks; });
        // The first call yields 20 and the second turns it into "21". Callbacks set on either
        // inner task stay silent, and only those on the chained task run. The inner work copies v,
        // since it runs after this function has returned.
        auto chained = first->then<QString>([&](const int& v) {
            auto second = BackgroundTask<QString>::wrap([v] { return QString::number(v + 1); });
            second->onSuccess([&](const QString&) { ++firstCallbacks; });
            // Set before the second task is handed back, so the chained task must take over
            // progress that already exists, not just later changes.
            second->updateProgress(1, 2);
            return second;
        });
        QString result;
        chained->onSuccess([&](const QString& v) { result = v; });
        m_executor->execute(chained);
        QTRY_COMPARE(result, QStringLiteral("21"));
        QCOMPARE(chained->progressProperty().get(), (BackgroundProgress { 1, 2 }));
        QCOMPARE(firstCallbacks, 0);
    }

    void atMostFiveTasksRunAtOnce()
    {
        std::atomic<int> running { 0 };
        std::atomic<int> peak { 0 };
        std::atomic<int> done { 0 };
        std::atomic<bool> release { false };
        // Every task holds its thread until the release, so with eight tasks five run and three
        // wait.
        for (int i = 0; i < 8; ++i) {
            m_executor->execute(BackgroundTask<int>::wrap([&] {
                const int now = ++running;
                int expected = peak.load();
                // Raises the peak to now unless another thread has stored as much already. A
                // failed exchange reloads expected, so the loop stops as soon as now is no longer
                // larger.
                while (now > expected && !peak.compare_exchange_weak(expected, now)) { }
                while (!release)
                    QThread::msleep(2);
                --running;
                ++done;
                return 0;
            }));
        }
        // The pool hands work to five threads as it is given, and the other
        // three wait: a sixth thread that started late shows here already.
        QCOMPARE(m_executor->busyThreadCount(), 5);
        QTRY_COMPARE_WITH_TIMEOUT(running.load(), 5, 30000);
        QCOMPARE(m_executor->busyThreadCount(), 5);
        release = true;
        // The three waiting tasks run only now, and the peak must still be 5 afterwards. Raising
        // done is the last thing a task does with these locals, so at 8 no worker uses them any
        // more.
        QTRY_COMPARE_WITH_TIMEOUT(done.load(), 8, 30000);
        QCOMPARE(peak.load(), 5);
    }

    void shutdownCancelsRegisteredTasksWithoutWaiting()
    {
        auto task = std::make_shared<BlockingTask>();
        task->showToUser().set(true);
        auto toolkit = m_executor->execute(task);
        // Work that ignores the interruption: a shutdown that waited for it
        // would wait until the end of the test, far beyond the bound.
        struct Stubborn
        {
            std::atomic<bool> started { false };
            std::atomic<bool> release { false };
        };
        // Shared with the work by value, because shutdown does not wait and the worker may still
        // read the flags after this function has returned.
        const auto stubborn = std::make_shared<Stubborn>();
        // Releases the worker on every way out, including the early return of a failed check.
        const auto releaseAtTheEnd = qScopeGuard([stubborn] { stubborn->release = true; });
        m_executor->execute(BackgroundTask<int>::wrap([stubborn] {
            stubborn->started = true;
            while (!stubborn->release)
                QThread::msleep(2);
            return 0;
        }));
        QTRY_VERIFY(task->started);
        QTRY_VERIFY(stubborn->started);
        QElapsedTimer timer;
        timer.start();
        m_executor->shutdown();
        QVERIFY(timer.elapsed() < 30000);
        QVERIFY(toolkit->isCancelled());
        QTRY_VERIFY(task->interrupted);
        // After a shutdown, new work must be refused with an exception and not silently dropped.
        QVERIFY_THROWS_EXCEPTION(std::exception, m_executor->execute(BackgroundTask<int>::wrap([] { return 0; })));
    }

    // The icon depends on the title alone; the toolkit task is never run here.
    void iconOnlyForDownloadingTitle()
    {
        ToolkitTask toolkit([] { return std::any(); });
        toolkit.titleProperty().set("Downloading");
        QCOMPARE(BackgroundTaskBase::getIcon(toolkit), std::optional<QString>("DOWNLOAD"));
        toolkit.titleProperty().set("Other");
        QCOMPARE(BackgroundTaskBase::getIcon(toolkit), std::nullopt);
    }

    void runInUiThreadAfterDelayPostsLater()
    {
        QThread* thread = nullptr;
        QElapsedTimer timer;
        timer.start();
        qint64 elapsed = -1;
        DefaultTaskExecutor::runInUiThreadAfterDelay(
            [&] {
                thread = QThread::currentThread();
                elapsed = timer.elapsed();
            },
            60ms);
        QTRY_VERIFY(thread != nullptr);
        QCOMPARE(thread, QThread::currentThread());
        // The bound is 5 ms below the delay, to allow for a timer that fires slightly early. There
        // is no upper bound, as a busy machine may deliver late.
        QVERIFY(elapsed >= 55);
    }
};

QTEST_GUILESS_MAIN(BackgroundTasksTest)
#include "tst_BackgroundTasks.moc"
