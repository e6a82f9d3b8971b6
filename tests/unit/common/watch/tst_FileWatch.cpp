#include "common/exception/IOException.h"
#include "common/watch/DefaultFileUpdateMonitor.h"
#include "unit/common/support/LogCapture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <atomic>
#include <thread>

using namespace orvanta::common::watch;
using orvanta::common::exception::IOException;
using orvanta::tests::LogCapture;

namespace {

void write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

struct Counter
{
    std::atomic<int> calls { 0 };
    std::shared_ptr<FileUpdateListener> listener = FileUpdateListener::of([this] { ++calls; });
};

// Runs the monitor on a thread of its own for the test.
struct Running
{
    DefaultFileUpdateMonitor& monitor;
    std::thread thread;
    explicit Running(DefaultFileUpdateMonitor& m)
        : monitor(m)
        , thread([&m] { m.run(); })
    { }
    ~Running()
    {
        monitor.shutdown();
        thread.join();
    }
};

// Returns once every change written before the call has reached its
// listeners: a probe file is seen in some scan, and its second change, written
// after that, only in a later one, so the earlier scan has ended.
void settle(DefaultFileUpdateMonitor& monitor, const QString& probe)
{
    Counter seen;
    monitor.addListenerForFile(probe, seen.listener);
    write(probe, "1");
    QTRY_VERIFY_WITH_TIMEOUT(seen.calls.load() >= 1, 30000);
    write(probe, "22");
    QTRY_VERIFY_WITH_TIMEOUT(seen.calls.load() >= 2, 30000);
    monitor.removeListener(probe, seen.listener);
}

} // namespace

class FileWatchTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void changesReachTheirListenersOnly()
    {
        DefaultFileUpdateMonitor monitor(std::chrono::milliseconds(20));
        Counter a, b, other, probe;
        write(path("a.css"), "a");
        // registered before the watching runs: still called
        monitor.addListenerForFile(path("a.css"), a.listener);
        monitor.addListenerForFile(path("a.css"), a.listener); // the same listener twice is called twice
        monitor.addListenerForFile(path("b.css"), b.listener); // created later
        Running running(monitor);
        QTRY_VERIFY_WITH_TIMEOUT(monitor.isActive(), 30000);
        write(path("a.css"), "changed");
        // a write may show as more than one change (emptied, then filled); each reaches both registrations
        QTRY_VERIFY_WITH_TIMEOUT(a.calls.load() >= 2, 30000);
        QCOMPARE(b.calls.load(), 0);
        write(path("b.css"), "new file");
        QTRY_VERIFY_WITH_TIMEOUT(b.calls.load() >= 1, 30000);
        settle(monitor, path("settle-1.css"));
        const int aCalls = a.calls.load();
        const int bCalls = b.calls.load();
        QCOMPARE(aCalls % 2, 0);
        write(path("c.css"), "third file in the folder");
        QFile::remove(path("a.css"));
        // A change written after those is seen in the same scan or a later one.
        monitor.addListenerForFile(path("probe.css"), probe.listener);
        write(path("probe.css"), "probe");
        QTRY_VERIFY_WITH_TIMEOUT(probe.calls.load() >= 1, 30000);
        QCOMPARE(a.calls.load(), aCalls);
        QCOMPARE(b.calls.load(), bCalls);
        QCOMPARE(other.calls.load(), 0);
    }

    void removingOneRegistration()
    {
        DefaultFileUpdateMonitor monitor(std::chrono::milliseconds(20));
        Counter twice, kept;
        write(path("r.css"), "r");
        monitor.addListenerForFile(path("r.css"), twice.listener);
        monitor.addListenerForFile(path("r.css"), twice.listener);
        monitor.addListenerForFile(path("r.css"), kept.listener);
        monitor.removeListener(path("r.css"), twice.listener); // one of the two goes
        monitor.removeListener(path("r.css"), Counter().listener); // not registered: nothing happens
        monitor.removeListener(path("nothing-here.css"), kept.listener);
        Running running(monitor);
        QTRY_VERIFY_WITH_TIMEOUT(monitor.isActive(), 30000);
        write(path("r.css"), "changed");
        QTRY_VERIFY_WITH_TIMEOUT(kept.calls.load() >= 1, 30000);
        settle(monitor, path("settle-r1.css"));
        QCOMPARE(twice.calls.load(), kept.calls.load());

        monitor.removeListener(path("r.css"), twice.listener);
        const int keptCalls = kept.calls.load();
        write(path("r.css"), "changed again");
        QTRY_VERIFY_WITH_TIMEOUT(kept.calls.load() > keptCalls, 30000);
        settle(monitor, path("settle-r2.css"));
        QCOMPARE(twice.calls.load(), keptCalls);
    }

    void failingListenerDoesNotStopTheWatching()
    {
        DefaultFileUpdateMonitor monitor(std::chrono::milliseconds(20));
        Counter after;
        write(path("d.css"), "d");
        monitor.addListenerForFile(
            path("d.css"), FileUpdateListener::of([] { throw std::runtime_error("broken listener"); }));
        monitor.addListenerForFile(path("d.css"), after.listener);
        LogCapture logs;
        Running running(monitor);
        QTRY_VERIFY_WITH_TIMEOUT(monitor.isActive(), 30000);
        write(path("d.css"), "dd");
        QTRY_VERIFY_WITH_TIMEOUT(after.calls.load() >= 1, 30000);
        settle(monitor, path("settle-d.css"));
        const int calls = after.calls.load();
        write(path("d.css"), "ddd");
        QTRY_VERIFY_WITH_TIMEOUT(after.calls.load() > calls, 30000);
        QVERIFY(monitor.isActive());
        QVERIFY(logs.count("broken listener") >= 1);
    }

    void shutdown()
    {
        {
            // An hour between scans: a run that waited it out could not pass the bound.
            DefaultFileUpdateMonitor monitor(std::chrono::hours(1));
            std::thread thread([&] { monitor.run(); });
            QTRY_VERIFY_WITH_TIMEOUT(monitor.isActive(), 30000);
            QElapsedTimer timer;
            timer.start();
            monitor.shutdown();
            thread.join();
            QVERIFY(timer.elapsed() < 60000); // the waiting run ends promptly
            monitor.shutdown(); // a second shutdown does nothing harmful
            LogCapture logs;
            Counter late;
            monitor.addListenerForFile(path("late.css"), late.listener);
            QCOMPARE(logs.count("because the file update monitor isn't active"), 1);
        }
        {
            DefaultFileUpdateMonitor monitor(std::chrono::hours(1));
            monitor.shutdown(); // before the run: it ends at its first test
            QElapsedTimer timer;
            timer.start();
            monitor.run();
            QVERIFY(timer.elapsed() < 60000);
        }
    }

    void unwatchableFolderIsAnError()
    {
        DefaultFileUpdateMonitor monitor;
        Counter counter;
        QVERIFY_THROWS_EXCEPTION(IOException, monitor.addListenerForFile(path("missing/x.css"), counter.listener));
    }
};

QTEST_GUILESS_MAIN(FileWatchTest)
#include "tst_FileWatch.moc"
