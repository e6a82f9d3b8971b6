/*
 * Tests the thread pools, the scheduler, the handling of uncaught exceptions and the bounded
 * shutdown of the executor service. Jobs run on real threads and report through atomics, while log
 * lines go to a string stream and error dialogs to a recording service that the tests read.
 * Shutdown is checked both with real pools holding stuck work and with an executor whose waits are
 * scripted. The tests share one process-wide service, one log and one dialog recorder, so they
 * clear what they compare, and the test that shuts the service down has to stay last.
 */
#include "common/concurrent/FallbackExceptionHandler.h"
#include "common/concurrent/NamedRunnable.h"
#include "common/concurrent/ScheduledExecutor.h"
#include "common/concurrent/ThreadPoolExecutor.h"
#include "common/concurrent/UiThread.h"
#include "common/concurrent/VeExecutorService.h"
#include "common/concurrent/VeThreadUtils.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"
#include "unit/common/support/NullDialogService.h"
#include "unit/common/support/UiThreadBarrier.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtTest/QTest>
#include <atomic>
#include <spdlog/sinks/ostream_sink.h>
#include <sstream>

using namespace orvanta::common::concurrent;
using namespace std::chrono_literals;

namespace {

// Records error dialogs; every other operation is unused here.
class RecordingDialogService : public orvanta::tests::NullDialogService
{
public:
    // Every overload adds its message here and drops the title, so a test sees the same list
    // whichever one was called.
    QStringList errors;
    // Set only by the overload that takes a message and an exception without a title; null until
    // that one has run.
    QThread* thread = nullptr;

    void showErrorDialogAndWait(const QString& m) override { errors << m; }
    void showErrorDialogAndWait(const QString&, const QString& m) override { errors << m; }
    void showErrorDialogAndWait(const QString& m, std::exception_ptr) override
    {
        errors << m;
        thread = QThread::currentThread();
    }
    void showErrorDialogAndWait(const QString&, const QString& m, std::exception_ptr) override { errors << m; }
};

// An executor whose waits return at once with scripted answers; it records
// how long each wait was asked to last.
class ScriptedExecutor : public Executor
{
public:
    // The answers are handed out one per wait, in order; when they run out, a wait reports
    // success.
    explicit ScriptedExecutor(QList<bool> answers)
        : m_answers(std::move(answers))
    { }
    void execute(std::function<void()>) override { }
    void shutdown() override { calls << "shutdown"; }
    void shutdownNow() override { calls << "shutdownNow"; }
    bool awaitTermination(std::chrono::milliseconds time) override
    {
        waits << time;
        return m_answers.isEmpty() ? true : m_answers.takeFirst();
    }
    bool isShutdown() const override { return true; }
    bool isTerminated() const override { return false; }
    QString toString() const override { return QStringLiteral("Scripted"); }

    QStringList calls;
    QList<std::chrono::milliseconds> waits;

private:
    QList<bool> m_answers;
};

// Stands for a listener that ends only when asked: it polls for the interruption request every 5
// ms. The flag is set after the loop, so a true value shows that the request was seen.
class ListenerThread : public QThread
{
public:
    std::atomic<bool> stopped { false };
    void run() override
    {
        while (!isInterruptionRequested()) {
            msleep(5);
        }
        stopped = true;
    }
};

} // namespace

class ExecutorsTest : public QObject
{
    Q_OBJECT

private:
    // Gathers the lines of all tests, so a test empties it before the action whose lines it
    // compares.
    std::ostringstream m_log;
    spdlog::sink_ptr m_sink;
    RecordingDialogService m_dialogs;

private Q_SLOTS:
    void initTestCase()
    {
        m_sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(m_log);
        // Level and message only, without time or thread, so that whole lines can be compared.
        m_sink->set_pattern("%l %v");
        orvanta::common::logging::addSink(m_sink);
        // The shutdown lines are logged at debug level and would be missing at a higher one.
        orvanta::common::logging::setLevel(spdlog::level::debug);
        FallbackExceptionHandler::setDialogServiceLookup([this] { return &m_dialogs; });
    }

    // The sink writes to m_log by reference, so it has to leave the logger before this object is
    // destroyed.
    void cleanupTestCase() { orvanta::common::logging::removeSink(m_sink); }

    void interruptableTaskRunsUnderItsNameAndRestoresIt()
    {
        auto& service = VeExecutorService::instance();
        std::atomic<int> phase { 0 };
        QString during;
        service.executeInterruptableTask([&] { during = VeThreadUtils::currentThreadName(); }, "FileUpdateMonitor");
        QTRY_COMPARE(during, QStringLiteral("FileUpdateMonitor"));
        QString after;
        // The name comes back also after a job that threw.
        service.executeInterruptableTask([] { throw std::runtime_error("boom"); }, "Failing");
        // Waiting for the dialog makes sure that the failing job is over before the next one looks
        // at the thread name. The count of 1 relies on no earlier test having caused a dialog.
        QTRY_VERIFY(m_dialogs.errors.size() == 1);
        service.getLowPriorityExecutorService().execute([&] {
            after = VeThreadUtils::currentThreadName();
            // Set after the name is stored: once the test reads 1, the string is complete and may
            // be read from this thread.
            phase = 1;
        });
        QTRY_COMPARE(phase.load(), 1);
        QCOMPARE(after, QStringLiteral("Orvanta LowPriorityCachedThreadPool"));
    }

    void uncaughtPoolExceptionLogsAndShowsDialogOnUiThread()
    {
        // Drops the dialog left by the failing job of the test before.
        m_dialogs.errors.clear();
        m_log.str({});
        VeExecutorService::instance().getExecutorService().execute([] { throw std::runtime_error("pool failure"); });
        // The retry loop also processes events, which lets a call queued for this thread arrive
        // while the test waits.
        QTRY_COMPARE(m_dialogs.errors.size(), qsizetype(1));
        // Compared only up to the comma; the rest of the thread's description is left open.
        QVERIFY(m_dialogs.errors.first().startsWith("Uncaught exception occurred in Thread[Orvanta CachedThreadPool,"));
        QCOMPARE(m_dialogs.thread, QThread::currentThread());
        QVERIFY(m_log.str().find("error Uncaught exception occurred in Thread[Orvanta CachedThreadPool")
            != std::string::npos);
        QVERIFY(m_log.str().find("pool failure") != std::string::npos);
    }

    void submittedWorkKeepsItsException()
    {
        m_dialogs.errors.clear();
        // Unlike execute(), submit() hands the exception to the future, which throws it again to
        // whoever waits, and no dialog appears.
        auto future = VeExecutorService::instance().getExecutorService().submit(
            []() -> int { throw std::runtime_error("kept"); });
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, future.waitForFinished());
        auto ok = VeExecutorService::instance().getExecutorService().submit([] { return 42; });
        QCOMPARE(ok.result(), 42);
        // Lets the application thread catch up first; otherwise an empty list could just mean that
        // a dialog had not arrived yet.
        QVERIFY(orvanta::tests::uiThreadCaughtUp());
        QVERIFY(m_dialogs.errors.isEmpty());
    }

    void filterDecidesBetweenIgnoringAndDialog()
    {
        m_dialogs.errors.clear();
        m_log.str({});
        // A filter that returns true drops the exception: one info line and no dialog.
        FallbackExceptionHandler ignoring([](const std::exception_ptr&) { return true; });
        ignoring.uncaughtException("Thread[x,4,]", std::make_exception_ptr(std::runtime_error("e")));
        QVERIFY(orvanta::tests::uiThreadCaughtUp());
        QVERIFY(m_dialogs.errors.isEmpty());
        QVERIFY(m_log.str().find("info Ignoring uncaught exception.") != std::string::npos);
        // Without a filter the same exception leads to the dialog. The handler is a temporary,
        // already gone when the next line starts looking for it.
        FallbackExceptionHandler().uncaughtException("Thread[x,4,]", std::make_exception_ptr(std::runtime_error("e")));
        QTRY_COMPARE(m_dialogs.errors, QStringList { "Uncaught exception occurred in Thread[x,4,]" });
    }

    void remoteThreadAttachesOnce()
    {
        auto& service = VeExecutorService::instance();
        // The service is shared by the process, so the test starts by detaching whatever thread it
        // may hold.
        service.stopRemoteThread();
        ListenerThread first;
        ListenerThread second;
        service.startRemoteThread(&first);
        try {
            // The refused thread must not be started, and the first one stays attached and
            // running.
            service.startRemoteThread(&second);
            QFAIL("second attach accepted");
        } catch (const std::logic_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Tele thread is already attached"));
        }
        QVERIFY(!second.isRunning());
        QCOMPARE(service.remoteThread(), &first);
        QVERIFY(first.isRunning());
        service.stopRemoteThread();
        // Besides checking the stop, this makes sure the thread has ended before its QThread
        // object leaves the scope.
        QVERIFY(first.wait(2000));
        QVERIFY(first.stopped);
        QCOMPARE(service.remoteThread(), nullptr);
        // Stopping with nothing attached is allowed and does nothing.
        service.stopRemoteThread();
    }

    void gracefulShutdownOfIdleExecutorIsQuietAndStuckWorkIsForced()
    {
        m_log.str({});
        auto idle = ThreadPoolExecutor::fixed(2, "idle");
        // With no work the first wait succeeds, so neither the forced step nor any log line
        // follows.
        VeExecutorService::gracefullyShutdown(*idle);
        QVERIFY(idle->isTerminated());
        QVERIFY(m_log.str().empty());
        QVERIFY_THROWS_EXCEPTION(RejectedExecutionException, idle->execute([] {}));

        // A job that only ends when interrupted: the forced step stops it.
        auto busy = ThreadPoolExecutor::fixed(1, "busy");
        std::atomic<bool> started { false };
        std::atomic<bool> queuedRan { false };
        busy->execute([&] {
            started = true;
            while (!VeThreadUtils::isInterrupted()) {
                QThread::msleep(5);
            }
        });
        // The pool has one thread, held by the first job, so this one stays queued and the forced
        // step has to discard it.
        busy->execute([&] { queuedRan = true; });
        // Without this wait the shutdown could begin before the first job runs, and the interrupt
        // would not be tested.
        QTRY_VERIFY(started);
        // The first 50 ms run out because the job ignores an orderly shutdown; the forced step
        // then interrupts it, well within 2000 ms.
        VeExecutorService::gracefullyShutdown(*busy, 50ms, 2000ms);
        QVERIFY(busy->isTerminated());
        QVERIFY(!queuedRan);
        QVERIFY(m_log.str().find("still not completed. Trying forced shutdown.") != std::string::npos);
        QVERIFY(m_log.str().find("Forced shutdown of ThreadPoolExecutor[busy] worked.") != std::string::npos);
    }

    // The log says how long the orderly wait lasted: a minute by default, the
    // service's own 5 s otherwise; the forced step's line claims no time, as
    // that wait ends once the work stops.
    void shutdownLinesSayHowLongTheWaitWas_data()
    {
        QTest::addColumn<qint64>("graceful");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("calls");
        const QString forced = QStringLiteral("Trying forced shutdown.");
        // One successful wait: shutdownNow() is not called and nothing is logged.
        QTest::newRow("stops in time") << qint64(60000) << QList<bool> { true } << QStringList {}
                                       << QStringList { "shutdown" };
        QTest::newRow("a minute, then forced")
            << qint64(60000) << QList<bool> { false, true }
            << QStringList { "debug One minute passed, Scripted still not completed. " + forced,
                   "debug Forced shutdown of Scripted worked." }
            << QStringList { "shutdown", "shutdownNow" };
        // Both waits fail, so the last line is an error instead of the debug line about a forced
        // shutdown that worked.
        QTest::newRow("five seconds, then stuck")
            << qint64(5000) << QList<bool> { false, false }
            << QStringList { "debug 5 seconds passed, Scripted still not completed. " + forced,
                   "error Scripted did not terminate" }
            << QStringList { "shutdown", "shutdownNow" };
        QTest::newRow("two minutes") << qint64(120000) << QList<bool> { false, true }
                                     << QStringList { "debug 2 minutes passed, Scripted still not completed. " + forced,
                                            "debug Forced shutdown of Scripted worked." }
                                     << QStringList { "shutdown", "shutdownNow" };
        // The unit follows the length: 60000 is written "One minute", 120000 "2 minutes", 5000 "5
        // seconds" and 250 "250 ms".
        QTest::newRow("below a second") << qint64(250) << QList<bool> { false, true }
                                        << QStringList { "debug 250 ms passed, Scripted still not completed. " + forced,
                                               "debug Forced shutdown of Scripted worked." }
                                        << QStringList { "shutdown", "shutdownNow" };
    }
    void shutdownLinesSayHowLongTheWaitWas()
    {
        QFETCH(qint64, graceful);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, calls);
        m_log.str({});
        ScriptedExecutor executor(answers);
        // The rows with 60000 call the overload without times, so they also check that both
        // default waits are a minute.
        if (graceful == 60000) {
            VeExecutorService::gracefullyShutdown(executor);
        } else {
            VeExecutorService::gracefullyShutdown(
                executor, std::chrono::milliseconds(graceful), std::chrono::milliseconds(2000));
        }
        QCOMPARE(executor.calls, calls);
        QCOMPARE(executor.waits.first(), std::chrono::milliseconds(graceful));
        // There is a second wait only when the first answer was false.
        if (executor.waits.size() > 1)
            QCOMPARE(executor.waits.at(1), graceful == 60000 ? 60000ms : 2000ms);
        QStringList logged = QString::fromStdString(m_log.str()).split(u'\n', Qt::SkipEmptyParts);
        // Compares the complete output, so an extra line fails the test as well as a missing one.
        QCOMPARE(logged, lines);
    }

    void theServiceWaitsFiveThenTwoSeconds()
    {
        // Reads the service's initial waits, so it has to run before the last test, which shortens
        // them.
        auto& service = VeExecutorService::instance();
        QCOMPARE(service.gracefulTimeout(), 5000ms);
        QCOMPARE(service.forcedTimeout(), 2000ms);
    }

    void workThatIgnoresInterruptsIsReportedAndShutdownStaysBounded()
    {
        m_log.str({});
        // Made with new because it may be destroyed only after its worker has been released and
        // has ended, at the bottom of the test.
        auto stuck = new ThreadPoolExecutor({ {}, 1, 60000ms, {}, "stuck" });
        std::atomic<bool> release { false };
        stuck->execute([&] {
            // Looks only at its own flag, never at the interrupt, so the forced step cannot stop
            // it.
            while (!release) {
                QThread::msleep(5);
            }
        });
        QElapsedTimer timer;
        timer.start();
        // Both waits run out, about 100 ms in all. The limit of 3500 ms below leaves room for a
        // slow machine and would still catch a first wait of five seconds.
        VeExecutorService::gracefullyShutdown(*stuck, 50ms, 50ms);
        // The waits given, not the service's own five and two seconds.
        QVERIFY2(timer.elapsed() < 3500, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(m_log.str().find("ThreadPoolExecutor[stuck] did not terminate") != std::string::npos);
        release = true;
        // The job uses a local flag by reference, so it has to be over before the test returns.
        QVERIFY(stuck->awaitTermination(2000ms));
        delete stuck;
    }

    void scheduledExecutorRunsDelayedAndPeriodicWork()
    {
        ScheduledExecutor scheduler(1, "sched");
        QElapsedTimer timer;
        timer.start();
        std::atomic<qint64> ranAfter { -1 };
        auto once = scheduler.schedule(100ms, [&] { ranAfter = timer.elapsed(); });
        std::atomic<int> count { 0 };
        auto periodic = scheduler.scheduleWithFixedDelay(0ms, 10ms, [&] { ++count; });
        // A scheduled job's exception stays in its future, where the test reads it below.
        auto failing = scheduler.schedule(0ms, [] { throw std::runtime_error("kept in future"); });
        QVERIFY(once->waitForDone(2000ms));
        // Allows the job to start up to 5 ms before the 100 ms asked for.
        QVERIFY(ranAfter.load() >= 95);
        QTRY_VERIFY(count.load() >= 3);
        QVERIFY(periodic->cancel());
        QVERIFY(failing->waitForDone(2000ms));
        QVERIFY(failing->exception());
        // Cancelled long before its 10 seconds are up: it counts as done at once and does not hold
        // up the termination below.
        auto cancelled = scheduler.schedule(10000ms, [] {});
        QVERIFY(cancelled->cancel());
        QVERIFY(cancelled->isDone());
        scheduler.shutdown();
        QVERIFY(scheduler.awaitTermination(2000ms));
    }

    void sleepRoundsDownAndEndsOnInterrupt()
    {
        QElapsedTimer timer;
        timer.start();
        // Nothing to sleep returns at once: the fault would be a wait without
        // end, far beyond the bound.
        VeThreadUtils::sleep(0s);
        // Less than a millisecond rounds down to 0, which must mean no wait at all.
        VeThreadUtils::sleep(999us);
        QVERIFY(timer.elapsed() < 10000);
        // Taken on this thread and copied into the lambda, so the other thread interrupts this one
        // and not itself.
        auto flag = VeThreadUtils::currentInterruptFlag();
        std::thread interrupter([flag] {
            std::this_thread::sleep_for(50ms);
            flag->interrupt();
        });
        timer.restart();
        // Ends after about 50 ms instead of an hour. The sleep uses the interrupt up, so the flag
        // reads false afterwards.
        VeThreadUtils::sleep(std::chrono::hours(1));
        interrupter.join();
        QVERIFY(timer.elapsed() < 60000);
        QVERIFY(!VeThreadUtils::isInterrupted());
    }

    void namedRunnableRestoresNameOnThrow()
    {
        VeThreadUtils::setCurrentThreadName("main-test");
        NamedRunnable runnable("inner", [] {
            // A failed comparison returns from the lambda before the throw, so the check for the
            // exception below would fail too.
            QCOMPARE(VeThreadUtils::currentThreadName(), QStringLiteral("inner"));
            throw std::runtime_error("x");
        });
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, runnable.run());
        QCOMPARE(VeThreadUtils::currentThreadName(), QStringLiteral("main-test"));
    }

    void uiThreadWaitEndsAtShutdown()
    {
        // A worker waiting for the application thread must not stay blocked
        // once shutdown has begun, even when the application thread never
        // gets to the job.
        std::atomic<int> outcome { -1 };
        // The result tells the two endings apart: 1 when the job ran, 0 when the wait was given
        // up.
        std::thread worker([&] { outcome = UiThread::runAndWait([] {}) ? 1 : 0; });
        // Sleeps without processing events, so the job cannot run here and the worker is still
        // waiting at the next check.
        QThread::msleep(100);
        QCOMPARE(outcome.load(), -1);
        UiThread::beginShutdown();
        worker.join();
        QCOMPARE(outcome.load(), 0);
        // The shutdown state is process-wide; left set, it would reach the tests that follow.
        UiThread::resetShutdownForTests();
        // Gives a job still queued for this thread the chance to run here and not in a later test.
        QCoreApplication::processEvents();
    }

    // Runs last: it stops the process-wide service.
    void shutdownEverythingIsBoundedWithStuckWork()
    {
        auto& service = VeExecutorService::instance();
        // Shortened so that stuck work uses up both waits quickly.
        service.setShutdownTimeouts(100ms, 100ms);
        ListenerThread listener;
        service.startRemoteThread(&listener);
        std::atomic<bool> release { false };
        std::atomic<int> started { 0 };
        // Work that ignores interrupts, like a Kafka call that does not return.
        service.getExecutorService().execute([&] {
            ++started;
            while (!release) {
                QThread::msleep(5);
            }
        });
        std::atomic<bool> lowPriorityInterrupted { false };
        // The counterpart to the stuck job: it ends as soon as it is interrupted, which shows that
        // the shutdown also reaches the low-priority pool.
        service.executeInterruptableTask(
            [&] {
                ++started;
                while (!VeThreadUtils::isInterrupted()) {
                    QThread::msleep(5);
                }
                lowPriorityInterrupted = true;
            },
            "FileUpdateMonitor");
        // Its next run is 30 seconds away and must not delay the shutdown.
        auto periodic = service.getScheduledExecutorService().scheduleWithFixedDelay(0ms, 30000ms, [] {});
        // Both jobs have to be running first; one still queued could be discarded without ever
        // seeing the interrupt.
        QTRY_COMPARE_WITH_TIMEOUT(started.load(), 2, 30000);
        // The stuck work never ends by itself: an unbounded shutdown would
        // wait for ever, far beyond the bound.
        QElapsedTimer timer;
        timer.start();
        service.shutdownEverything();
        QVERIFY(timer.elapsed() < 30000);
        QVERIFY(listener.wait(30000));
        QCOMPARE(service.remoteThread(), nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(lowPriorityInterrupted, 30000);
        QVERIFY(service.getScheduledExecutorService().isTerminated());
        QVERIFY(UiThread::isShuttingDown());
        // After the shutdown new work is refused with an exception, not silently dropped; the
        // timer does the same.
        QVERIFY_THROWS_EXCEPTION(RejectedExecutionException, service.getExecutorService().execute([] {}));
        QVERIFY_THROWS_EXCEPTION(RejectedExecutionException, service.getTimer().schedule(0ms, [] {}));
        // Frees the stuck job; the wait that follows keeps the locals it refers to alive until it
        // has ended.
        release = true;
        QVERIFY(service.getExecutorService().awaitTermination(30000ms));
    }
};

// Runs the tests with a QCoreApplication on the main thread, whose events the retry macros
// process; no display is needed.
QTEST_GUILESS_MAIN(ExecutorsTest)
#include "tst_Executors.moc"
