// The Messages tab with a page handed over by a stand-in facade: the time from
// pressing Search to the first 500 rows painted, the longest stall of the GUI
// thread (1 ms heartbeat) while a 10,000-record page fills the table, and the
// resident memory with 100,000 messages loaded.
#include "common/masker/MaskerService.h"
#include "common/service/StateManager.h"
#include "common/task/DefaultTaskExecutor.h"
#include "gui/panels/messages/TopicMessageTable.h"
#include "gui/panels/messages/TopicMessagesTabView.h"
#include "logic/injector/CoreServices.h"
#include "unit/gui/support/FakeMessagesFacade.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTimeZone>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <algorithm>
#include <cstdio>

using namespace orvanta;
using gui::panels::messages::TopicMessagesTabView;

namespace {

// Satisfies the executor's need for a state manager without recording anything: tasks handed in
// are dropped, so the list stays empty unless a caller adds to it directly.
class NoStateManager : public common::service::StateManager
{
public:
    // A member because getBackgroundTasks returns a reference to it, which must stay valid after
    // the call.
    common::binding::ObservableList<std::shared_ptr<common::task::ToolkitTask>> tasks;
    void addBackgroundTask(
        std::shared_ptr<common::task::BackgroundTaskBase>, std::shared_ptr<common::task::ToolkitTask>) override
    { }
    common::binding::ObservableList<std::shared_ptr<common::task::ToolkitTask>>& getBackgroundTasks() override
    {
        return tasks;
    }
};

// Builds records that differ by index, while base keeps offsets and keys distinct between pages.
// With base 1000000, i = 1234 gives partition 4, offset 1001234, key "order-1001234", customer
// "c-257" and total 34.5.
QList<pt::model::TopicMessageEventDTO> page(int count, int base)
{
    QList<pt::model::TopicMessageEventDTO> events;
    events.reserve(count);
    for (int i = 0; i < count; ++i) {
        pt::model::TopicMessageDTO m;
        m.setPartition(i % 6);
        m.setOffset(base + i);
        m.setTimestamp(QDateTime::fromMSecsSinceEpoch(1700000000000 + i, QTimeZone::utc()));
        m.setTimestampType(pt::model::TopicMessageDTO::TimestampTypeEnum::CREATE_TIME);
        const QString key = QStringLiteral("order-%1").arg(base + i);
        const QString value
            = QStringLiteral("{\"id\": %1, \"customer\": \"c-%2\", \"total\": %3.5, \"items\": [1, 2, 3]}")
                  .arg(base + i)
                  .arg(i % 977)
                  .arg(i % 100);
        m.setKey(key);
        m.setRawKey(key.toUtf8());
        // QString::size() counts UTF-16 units, which equals the byte count here because the keys
        // and values are plain ASCII.
        m.setKeySize(key.size());
        m.setContent(value);
        m.setRawValue(value.toUtf8());
        m.setValueSize(value.size());
        m.setHeaders({ { QStringLiteral("source"), QByteArray("bench") } });
        pt::model::TopicMessageEventDTO e;
        e.setType(pt::model::TopicMessageEventDTO::TypeEnum::MESSAGE);
        e.setMessage(m);
        events << e;
    }
    return events;
}

// Reads the resident size in kB from Linux's /proc. It gives -1 when the file or the entry is not
// there, which the integer division in main prints as 0 MB.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The entry reads like "VmRSS:   20480 kB": dropping the six-character label and trimming
        // leaves the number as the first word.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The state, executor, masker and facade are handed on by reference or pointer, so they are
    // declared before the view and outlive it.
    NoStateManager state;
    common::task::DefaultTaskExecutor executor(state);
    common::masker::MaskerService masker(executor);
    tests::FakeMessagesFacade facade;
    facade.deserializers = { tests::FakeMessagesFacade::serde(QStringLiteral("String"), true) };
    const auto services = logic::injector::CoreServices::builder()
                              .taskExecutor(&executor)
                              .maskerService(&masker)
                              .messagesFacade(&facade)
                              .build();
    const auto topic = pt::model::InternalTopic::builder().name("bench").build();
    // The facade hands each search the next prepared page.
    const auto prepare = [&facade](const QList<pt::model::TopicMessageEventDTO>& events) {
        QMutexLocker lock(&facade.mutex);
        facade.pages << logic::kafka::util::MessagesResult::builder().messages(events).build();
    };

    // Must equal the size of the page prepared next, as the loops wait for the table to reach this
    // many rows.
    int nextSize = 500;
    prepare(page(nextSize, 0));
    TopicMessagesTabView view(model::cluster::ClusterContext(), topic, gui::panels::messages::Services::from(services));
    view.resize(1400, 900);
    view.show();
    QTest::qWait(200);

    // 1. Search to the first 500 rows painted, and from the page's arrival to painted.
    double arrivalToPaint = 0;
    QElapsedTimer search;
    QElapsedTimer arrival;
    // A direct connection starts the clock inside the emission itself, so time spent waiting in
    // the event queue is not lost from the figure. Later pages restart it too, but it is read only
    // for the first search.
    QObject::connect(
        &view.getViewModel(), &gui::panels::messages::TopicMessagesTabViewModel::messagesChanged, &view,
        [&] { arrival.start(); }, Qt::DirectConnection);
    search.start();
    view.findChild<QPushButton*>("searchBtn")->click();
    // Keeps the event loop turning, since the rows arrive through it; a plain wait would block the
    // fill.
    while (view.table()->model()->rowCount() < nextSize)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    view.table()->viewport()->repaint();
    arrivalToPaint = arrival.nsecsElapsed() / 1e6;
    std::printf("search to 500 rows painted: %.1f ms (page arrival to painted: %.1f ms)\n", search.nsecsElapsed() / 1e6,
        arrivalToPaint);

    // 2. The longest stall while a 10,000-record page fills the table.
    nextSize = 10000;
    prepare(page(nextSize, 1000000));
    qint64 longest = 0;
    QElapsedTimer beat;
    QTimer heartbeat;
    heartbeat.setInterval(1);
    // A blocked GUI thread delays the next tick, so the gap between two ticks shows the stall: 40
    // ms of blocking gives a gap of at least 40 ms. An idle loop still reads about 1 ms, the
    // timer's interval.
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        longest = std::max(longest, beat.nsecsElapsed());
        beat.restart();
    });
    // Started before the timer, so the first tick already has a valid starting point.
    beat.start();
    heartbeat.start();
    QElapsedTimer fill;
    fill.start();
    view.getViewModel().getMessages();
    while (view.table()->model()->rowCount() < nextSize)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    view.table()->viewport()->repaint();
    // The gap that holds the last insertion and the repaint is recorded only at the next tick, so
    // the heartbeat must run a little longer before it is stopped.
    QTest::qWait(50);
    heartbeat.stop();
    std::printf("10,000 records: filled and painted in %.1f ms, longest GUI stall %.1f ms\n", fill.nsecsElapsed() / 1e6,
        longest / 1e6);

    // 3. Resident memory with 100,000 messages loaded (model list, table rows and their display records).
    const long before = residentKb();
    nextSize = 100000;
    // Queued before getMessages is called, because the facade serves a search from the pages
    // already prepared.
    prepare(page(nextSize, 2000000));
    view.getViewModel().getMessages();
    while (view.table()->model()->rowCount() < nextSize)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    view.table()->viewport()->repaint();
    QTest::qWait(100);
    std::printf(
        "100,000 messages loaded: resident %ld MB (was %ld MB with 10,000)\n", residentKb() / 1024, before / 1024);
    return 0;
}
