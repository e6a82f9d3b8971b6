/*
 * Checks that a process-wide log list can be written from several threads while a view of it
 * changes, and notifies its listeners, on the application thread. Each of the view tests puts a
 * UiThreadList over the messages of the singleton and adds entries through LogMessages. Adds from
 * the application thread arrive during the call; adds from workers arrive later, when QTRY_COMPARE
 * runs the event loop. The singleton keeps its state between tests, so entries and limit have to
 * be reset.
 */
#include "common/eventlog/LogMessages.h"
#include "common/eventlog/UiThreadList.h"

#include <QtCore/QThread>
#include <QtTest/QTest>
#include <thread>

using namespace orvanta::common;
using eventlog::LogEntry;
using eventlog::LogMessages;
using eventlog::UiThreadList;

namespace {
LogEntry entry(const QString& message)
{
    LogEntry e;
    e.message = message;
    return e;
}
} // namespace

class LogMessagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function, when its local view is already destroyed, so the next test
    // starts with an empty list.
    void cleanup() { LogMessages::instance().clear(); }

    void changeOnUiThreadReachesListenersAtOnce()
    {
        UiThreadList<LogEntry> view(LogMessages::instance().getMessages());
        int changes = 0;
        view.addListener([&](const binding::ListChange<LogEntry>&) { ++changes; });
        LogMessages::instance().add(entry("a"));
        // No event loop runs between add() and this check, so the listener must have been called
        // within add().
        QCOMPARE(changes, 1);
        QCOMPARE(view.size(), qsizetype(1));
        QCOMPARE(view.get(0).message, QStringLiteral("a"));
    }

    void workerChangesArriveOnUiThreadInOrderWithoutBlockingTheWorker()
    {
        UiThreadList<LogEntry> view(LogMessages::instance().getMessages());
        QStringList seen;
        QList<QThread*> threads;
        QList<qsizetype> sizes;
        view.addListener([&](const binding::ListChange<LogEntry>& change) {
            for (const LogEntry& e : change.added) {
                seen << e.message;
            }
            threads << QThread::currentThread();
            // Taken inside the listener to record how far the view had got at that notification.
            sizes << view.size();
        });
        std::thread worker([] {
            for (const char* text : { "1", "2", "3" }) {
                LogMessages::instance().add(entry(text));
            }
        });
        // The worker ends although the application thread is busy here.
        worker.join();
        // The changes are still queued: nothing has run the event loop since the worker started.
        QVERIFY(seen.isEmpty());
        QTRY_COMPARE(seen, (QStringList { "1", "2", "3" }));
        QCOMPARE(threads,
            (QList<QThread*> { QThread::currentThread(), QThread::currentThread(), QThread::currentThread() }));
        // The view's content matches what its listeners have seen so far.
        QCOMPARE(sizes, (QList<qsizetype> { 1, 2, 3 }));
        // Called on the application thread, so the view is empty at once, without another wait.
        LogMessages::instance().clear();
        QCOMPARE(view.size(), qsizetype(0));
    }

    void manyWritersLeaveViewEqualToSource()
    {
        auto& messages = LogMessages::instance();
        UiThreadList<LogEntry> view(messages.getMessages());
        qsizetype added = 0;
        // Sums the added entries instead of counting notifications, so the total holds however the
        // changes are grouped.
        view.addListener([&](const binding::ListChange<LogEntry>& change) { added += change.added.size(); });
        std::vector<std::thread> writers;
        for (int w = 0; w < 4; ++w) {
            // The number is captured by value because the loop variable changes while the thread
            // is running.
            writers.emplace_back([w] {
                for (int i = 0; i < 200; ++i) {
                    LogMessages::instance().add(entry(QString::number(w) + ":" + QString::number(i)));
                }
            });
        }
        for (auto& writer : writers) {
            writer.join();
        }
        // Four writers with 200 entries each give 800.
        QTRY_COMPARE(added, qsizetype(800));
        // The writers interleave differently in each run, so the view is compared with the source
        // and not with a fixed list.
        QCOMPARE(view.items(), messages.getMessages().items());
    }

    void listenerThatLogsDoesNotDeadlock()
    {
        UiThreadList<LogEntry> view(LogMessages::instance().getMessages());
        int calls = 0;
        view.addListener([&](const binding::ListChange<LogEntry>& change) {
            // The entry added here notifies this listener again; the counter keeps that second
            // call from adding a third entry.
            if (++calls == 1 && !change.added.isEmpty()) {
                LogMessages::instance().add(entry("logged by a listener"));
            }
        });
        LogMessages::instance().add(entry("first"));
        // Reaching this line shows that add() can be re-entered from a listener; both entries are
        // then in the view.
        QCOMPARE(view.size(), qsizetype(2));
    }

    void listIsBounded()
    {
        auto& messages = LogMessages::instance();
        messages.setMaxEntries(3);
        for (int i = 0; i < 5; ++i) {
            messages.add(entry(QString::number(i)));
        }
        QCOMPARE(messages.getMessages().size(), qsizetype(3));
        // Of the entries 0 to 4 the list keeps the newest three, so 0 and 1 are dropped and "2"
        // comes first.
        QCOMPARE(messages.getMessages().at(0).message, QStringLiteral("2"));
        // cleanup() removes entries but leaves the limit, which would otherwise stay at 3 for
        // later tests.
        messages.setMaxEntries(LogMessages::DEFAULT_MAX_ENTRIES);
    }
};

QTEST_GUILESS_MAIN(LogMessagesTest)
#include "tst_LogMessages.moc"
