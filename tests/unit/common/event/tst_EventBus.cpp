/*
 * Checks how an event bus hands events to handlers: matching by type and base type, order, and
 * survival of a throwing handler. The first three tests use a local bus and handlers that append
 * to local lists, so delivery is finished when post() returns. The last test goes through the
 * shared bus: a worker thread posts dialog events, the handler passes them to a recording dialog
 * service, and the calls show up once the test's event loop runs. Handlers are registered under an
 * owner's address, and unregistering that owner ends their delivery.
 */
#include "common/concurrent/UiThread.h"
#include "common/event/EventBus.h"
#include "common/event/VeEventBus.h"
#include "common/service/VeDialogService.h"
#include "common/service/VeDialogServiceEvent.h"
#include "unit/common/support/NullDialogService.h"

#include <QtCore/QThread>
#include <QtTest/QTest>
#include <thread>

using namespace orvanta::common;
using event::BusEvent;
using event::EventBus;

namespace {

struct Base : BusEvent
{
    QString text;
    explicit Base(QString t)
        : text(std::move(t))
    { }
};
struct Derived : Base
{
    using Base::Base;
};
struct Other : BusEvent
{
};

// Stands in for real dialogs: it writes down what would have been shown, and on which thread, and
// returns at once instead of waiting for a user.
class RecordingDialogs : public orvanta::tests::NullDialogService
{
public:
    QStringList calls;
    // Holds the thread of the latest call; record() overwrites it each time.
    QThread* thread = nullptr;
    void record(const QString& call)
    {
        calls << call;
        thread = QThread::currentThread();
    }
    using NullDialogService::showErrorDialogAndWait;
    void showErrorDialogAndWait(const QString& t, const QString& m, std::exception_ptr e) override
    {
        // The suffix depends on the exception pointer being set, which lets a test see that the
        // error travelled with the event.
        record("error " + t + " " + m + (e ? " with error" : ""));
    }
    void showWarningDialogAndWait(const QString& t, const QString& m) override { record("warn " + t + " " + m); }
    void showInformationDialogAndWait(const QString& t, const QString& m) override { record("info " + t + " " + m); }
};

} // namespace

class EventBusTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deliversToHandlersOfTheTypeAndItsBases()
    {
        EventBus bus;
        QStringList seen;
        int owner = 0;
        bus.subscribe<Base>(&owner, [&](const Base& e) { seen << "base " + e.text; });
        bus.subscribe<Derived>(&owner, [&](const Derived& e) { seen << "derived " + e.text; });
        bus.subscribe<BusEvent>(&owner, [&](const BusEvent&) { seen << "any"; });
        bus.post(Derived("d"));
        bus.post(Base("b"));
        bus.post(Other());
        // Derived reaches three handlers, Base two and Other one, which makes six entries. For "d"
        // the Base handler comes before the Derived one: handlers run in order of subscription,
        // not by closeness of type.
        QCOMPARE(seen, (QStringList { "base d", "derived d", "any", "base b", "any", "any" }));
        bus.unregister(&owner);
        bus.post(Base("gone"));
        // The size is still six, so one unregister() call removed all three handlers of this
        // owner.
        QCOMPARE(seen.size(), 6);
    }

    void eventsPostedDuringDeliveryComeAfterTheCurrentOne()
    {
        EventBus bus;
        QStringList seen;
        int owner = 0;
        bus.subscribe<Base>(&owner, [&](const Base& e) {
            seen << "first " + e.text;
            // Without this condition the inner event would post another one, and so on without
            // end.
            if (e.text == "outer") {
                bus.post(Base("inner"));
            }
        });
        bus.subscribe<Base>(&owner, [&](const Base& e) { seen << "second " + e.text; });
        bus.post(Base("outer"));
        // Immediate nested delivery would put "first inner" and "second inner" ahead of "second
        // outer".
        QCOMPARE(seen, (QStringList { "first outer", "second outer", "first inner", "second inner" }));
    }

    void throwingHandlerDisturbsNobody()
    {
        EventBus bus;
        int owner = 0;
        int delivered = 0;
        // The throwing handler is subscribed first, so the count below shows that delivery goes on
        // after it.
        bus.subscribe<Base>(&owner, [](const Base&) { throw std::runtime_error("handler failed"); });
        bus.subscribe<Base>(&owner, [&](const Base&) { ++delivered; });
        bus.post(Base("x"));
        QCOMPARE(delivered, 1);
    }

    void dialogEventsOpenTheirDialogLaterOnUiThread()
    {
        RecordingDialogs dialogs;
        auto& bus = event::VeEventBus::eventBus();
        QCOMPARE(bus.identifier(), QStringLiteral("default"));
        // Before the dialog service registers, an event finds no handler.
        event::VeEventBus::post(
            service::VeDialogServiceEvent(service::VeDialogServiceEvent::EventType::INFO, "t", "m"));
        event::VeEventBus::subscribe<service::VeDialogServiceEvent>(
            &dialogs, [&](const service::VeDialogServiceEvent& e) { dialogs.handleRareDialogEvent(e); });
        using Type = service::VeDialogServiceEvent::EventType;
        const auto error = std::make_exception_ptr(std::runtime_error("x"));
        std::thread worker([&] {
            event::VeEventBus::post(service::VeDialogServiceEvent(Type::ERROR, "E", "boom", error));
            event::VeEventBus::post(service::VeDialogServiceEvent(Type::WARN, "W", "careful", error));
            event::VeEventBus::post(service::VeDialogServiceEvent(Type::INFO, "I", "note"));
        });
        worker.join();
        // The worker has ended but no event loop has run here yet, so a recorded call would mean
        // that a dialog was opened from the worker.
        QVERIFY(dialogs.calls.isEmpty());
        // The macro runs the event loop while it waits, which lets the queued dialogs through in
        // posting order. The early "t m" event must stay absent, and the warning shows no error
        // text because its dialog method takes no exception.
        QTRY_COMPARE(dialogs.calls, (QStringList { "error E boom with error", "warn W careful", "info I note" }));
        QCOMPARE(dialogs.thread, QThread::currentThread());
        // The bus outlives this test, while the handler holds a reference to the local dialogs.
        event::VeEventBus::unregister(&dialogs);
    }
};

QTEST_GUILESS_MAIN(EventBusTest)
#include "tst_EventBus.moc"
