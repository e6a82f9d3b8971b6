/*
 * Checks that services are made on first request and then shared, both by the injector's getters
 * and by the CoreServices bundle that gathers them. Each Fixture has its own preferences and
 * injector, and a creation observer that writes down names, from which the tests read when and how
 * often something was made. Globals, by contrast, holds what the whole process shares, such as the
 * file monitor and the pools. The last test shuts those pools down, and it relies on Qt Test
 * running the slots in declaration order.
 */
#include "../preferences/PreferencesTestSupport.h"
#include "common/desktop/ClipBoardManager.h"
#include "common/task/DefaultTaskExecutor.h"
#include "common/watch/DefaultFileUpdateMonitor.h"
#include "logic/injector/CoreServices.h"
#include "logic/injector/Globals.h"
#include "logic/injector/ServiceInjector.h"
#include "preferences/OrvantaPreferences.h"
#include "pt/emitter/MessageStream.h"
#include "pt/service/TopicsService.h"

#include <QtCore/QMutex>
#include <QtCore/QThreadPool>
#include <QtTest/QtTest>
#include <atomic>
#include <thread>
#include <vector>

using namespace orvanta;
using logic::injector::CoreServices;
using logic::injector::Globals;
using logic::injector::ServiceInjector;

namespace {

// An injector over a private preferences file that records what it creates.
struct Fixture
{
    // The declaration order of the members counts: preferences is built from environment, and the
    // injector's callback returns a reference to preferences.
    Fixture()
        : preferences(environment.environment)
        , injector([this]() -> preferences::OrvantaPreferences& { return preferences; })
    {
        // Set in the constructor body, because mutex and created are declared after injector and
        // do not exist while it is being built.
        injector.setCreationObserver([this](const QString& name) {
            // The observer may be called on whichever thread first asks for a service, as in the
            // concurrent test, so the list needs a lock.
            QMutexLocker locker(&mutex);
            created << name;
        });
    }

    // Returns a copy taken under the lock, so a caller can compare it while creation goes on
    // elsewhere.
    QStringList createdSoFar()
    {
        QMutexLocker locker(&mutex);
        return created;
    }

    preferences::test::TestEnvironment environment;
    preferences::OrvantaPreferences preferences;
    ServiceInjector injector;
    QMutex mutex;
    QStringList created;
};

// Keeps no count and ignores the content. A test recognises it by its type, to see that the object
// from its own factory is in use.
class CountingClipBoard : public common::desktop::ClipBoardManager
{
public:
    void setContent(const QString&) override { }
};

// Forwards to the real executor and remembers that it was stopped.
class WatchedExecutor : public common::task::TaskExecutor
{
public:
    // The inner executor is referenced and not owned, so it must outlive this wrapper.
    explicit WatchedExecutor(common::task::TaskExecutor& inner)
        : m_inner(inner)
    { }
    std::shared_ptr<common::task::ToolkitTask> execute(std::shared_ptr<common::task::BackgroundTaskBase> task) override
    {
        return m_inner.execute(std::move(task));
    }
    std::shared_ptr<common::concurrent::ScheduledFuture> schedule(
        std::shared_ptr<common::task::BackgroundTaskBase> task, std::chrono::milliseconds delay) override
    {
        return m_inner.schedule(std::move(task), delay);
    }
    void shutdown() override
    {
        m_inner.shutdown();
        // Set after the inner call has returned, so true means that the real executor's shutdown
        // has finished.
        stopped = true;
    }
    bool stopped = false;

private:
    common::task::TaskExecutor& m_inner;
};

} // namespace

class tst_ServiceInjector : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void servicesAreMadeOnFirstRequestOnly()
    {
        Fixture f;
        QCOMPARE(&f.injector.getPreferenceService(), &f.preferences);
        // Asking for the preferences must not bring other services into being.
        QVERIFY(!f.createdSoFar().contains(QStringLiteral("TopicsService")));
        QVERIFY(!f.createdSoFar().contains(QStringLiteral("CoreServices")));

        const CoreServices& bundle = f.injector.getCoreServices();
        const QStringList created = f.createdSoFar();
        QVERIFY(created.contains(QStringLiteral("TopicsService")));
        // The bundle is recorded last because the services it points to have to exist first.
        QCOMPARE(created.last(), QStringLiteral("CoreServices"));
        // removeDuplicates changes the list and returns how many entries it dropped. It works on a
        // copy here, as created is compared again below.
        QCOMPARE(QStringList(created).removeDuplicates(), 0);

        // A second lookup creates nothing and returns the same bundle.
        QCOMPARE(&f.injector.getCoreServices(), &bundle);
        QCOMPARE(f.createdSoFar(), created);
    }

    void everyConsumerGetsTheSameInstance()
    {
        Fixture f;
        // Requested before the bundle, so the test also shows that the bundle takes up an existing
        // service. Most of the others are first made through the bundle and then asked for singly.
        auto& topics = f.injector.getTopicsService();
        QCOMPARE(&f.injector.getTopicsService(), &topics);
        const CoreServices& b = f.injector.getCoreServices();

        QCOMPARE(b.getTopicsService(), &topics);
        QCOMPARE(b.getStateManager(), &f.injector.getStateManager());
        QCOMPARE(b.getPreferencesService(), &f.preferences);
        QCOMPARE(b.getClipBoardManager(), &f.injector.getClipboardManager());
        QCOMPARE(b.getVeDesktop(), &f.injector.getOrvantaDesktop());
        QCOMPARE(b.getTaskExecutor(), &f.injector.getTaskExecutor());
        QCOMPARE(b.getUndoManager(), &f.injector.getUndoManager());
        QCOMPARE(b.getMaskerService(), &f.injector.getMaskerService());
        QCOMPARE(b.getObjectFactory(), &f.injector.getObjectFactory());
        QCOMPARE(b.getClusterConfigService(), &f.injector.getClusterConfigService());
        QCOMPARE(b.getNativeDesktop(), &f.injector.getNativeDesktop());
        QCOMPARE(b.getBuildInfo(), &f.injector.getBuildInfo());
        QCOMPARE(b.getBrokerService(), &f.injector.getBrokerService());
        QCOMPARE(b.getStatisticsService(), &f.injector.getStatisticsService());
        QCOMPARE(b.getDeserializationService(), &f.injector.getDeserializationService());
        QCOMPARE(b.getStatisticsCache(), &f.injector.getStatisticsCache());
        QCOMPARE(b.getFeatureService(), &f.injector.getFeatureService());
        QCOMPARE(b.getAdminClientService(), &f.injector.getKafkaAdminClientService());
        QCOMPARE(b.getKafkaWrapperService(), &f.injector.getKafkaWrapperService());
        QCOMPARE(b.getClustersStatisticsScheduler(), &f.injector.getClustersStatisticsScheduler());

        // Two injectors share nothing.
        Fixture other;
        QVERIFY(&other.injector.getTopicsService() != &topics);
    }

    void builderCarriesWhatWasSet()
    {
        Fixture f;
        auto builder = CoreServices::builder();
        builder.stateManager(&f.injector.getStateManager());
        // build() can be called repeatedly on one builder. The bundle is a temporary, but the
        // pointer it returns refers to the injector's service, which lives on.
        QCOMPARE(builder.build().getStateManager(), &f.injector.getStateManager());
        // A field that was not set stays null; the builder does not create the service by itself.
        QCOMPARE(builder.build().getTopicsService(), nullptr);
        QVERIFY(builder.toString().contains(QStringLiteral("stateManager=OrvantaStateManager@")));

        // The text form names every field in order, an unset one as null.
        builder.objectFactory(&f.injector.getObjectFactory());
        const QString text = builder.toString();
        QStringList names;
        // Cuts the text down to its items: everything up to the first bracket goes, then the
        // closing bracket, and the rest is split at the commas. An item such as "undoManager=null"
        // then yields "undoManager".
        for (const QString& item : text.mid(text.indexOf(u'(') + 1).chopped(1).split(QStringLiteral(", "))) {
            names << item.section(u'=', 0, 0);
        }
        QCOMPARE(names,
            (QStringList { "stateManager", "dialogService", "preferencesService", "clipBoardManager", "veDesktop",
                "taskExecutor", "undoManager", "maskerService", "objectFactory", "clusterConfigService",
                "nativeDesktop", "buildInfo", "brokerService", "statisticsService", "deserializationService",
                "statisticsCache", "featureService", "adminClientService", "topicsService", "kafkaWrapperService",
                "clustersStatisticsScheduler" }));
        QVERIFY(text.startsWith(QStringLiteral("CoreServices.CoreServicesBuilder(stateManager=OrvantaStateManager@")));
        QVERIFY(text.contains(QStringLiteral(", undoManager=null, ")));
        QVERIFY(text.contains(QStringLiteral(", objectFactory=ObjectFactory@")));
    }

    void concurrentFirstRequestsMakeOneInstance()
    {
        Fixture f;
        constexpr int threads = 8;
        // Sized in advance so that each worker writes to a slot of its own, which needs no lock
        // and moves no elements.
        std::vector<const CoreServices*> bundles(threads, nullptr);
        std::vector<pt::service::TopicsService*> topics(threads, nullptr);
        std::atomic<int> ready { 0 };
        std::vector<std::thread> workers;
        for (int i = 0; i < threads; ++i) {
            workers.emplace_back([&, i] {
                ++ready;
                // Spins until all eight workers have arrived, so that their first requests really
                // collide.
                while (ready.load() < threads) { }
                // Even workers ask for the service and then the bundle, odd ones go straight to
                // the bundle. The same service is thus requested by two routes at once.
                if (i % 2 == 0)
                    topics[i] = &f.injector.getTopicsService();
                bundles[i] = &f.injector.getCoreServices();
            });
        }
        // Joining also makes the workers' writes to the two vectors visible to this thread.
        for (auto& worker : workers)
            worker.join();
        for (int i = 0; i < threads; ++i) {
            QCOMPARE(bundles[i], bundles[0]);
            // The slots of odd workers were left null.
            if (topics[i] != nullptr)
                QCOMPARE(topics[i], bundles[0]->getTopicsService());
        }
        QStringList created = f.createdSoFar();
        QCOMPARE(created.removeDuplicates(), 0);
        Fixture sequential;
        sequential.injector.getCoreServices();
        // A run on one thread gives the expected number, so the race neither added a creation nor
        // lost one.
        QCOMPARE(created.size(), sequential.createdSoFar().size());
    }

    void failedCreationLeavesTheSlotEmpty()
    {
        Fixture f;
        int attempts = 0;
        // Has to be set before the desktop is first requested, since the clipboard manager is made
        // on the way to it.
        f.injector.setClipBoardManagerFactory([&attempts]() -> std::unique_ptr<common::desktop::ClipBoardManager> {
            if (++attempts == 1)
                throw std::runtime_error("no clipboard yet");
            return std::make_unique<CountingClipBoard>();
        });
        // The factory's exception comes through the desktop getter with its type unchanged.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, f.injector.getOrvantaDesktop());
        // The observer hears of finished creations, so the failed attempt must leave no entry.
        QVERIFY(!f.createdSoFar().contains(QStringLiteral("VeDesktop")));

        // The second request runs the factory again; the earlier failure is not remembered.
        auto& desktop = f.injector.getOrvantaDesktop();
        QCOMPARE(&f.injector.getOrvantaDesktop(), &desktop);
        QVERIFY(dynamic_cast<CountingClipBoard*>(&f.injector.getClipboardManager()) != nullptr);
        // One failed and one successful call: the clipboard getter above reused the object made
        // for the desktop.
        QCOMPARE(attempts, 2);
        QCOMPARE(f.createdSoFar().count(QStringLiteral("VeDesktop")), 1);
    }

    void fileWatcherIsCreatedOnceAndShared()
    {
        auto first = Globals::instance().getFileUpdateMonitor();
        QVERIFY(first);
        QCOMPARE(Globals::instance().getFileUpdateMonitor(), first);
        Fixture f;
        // Unlike the topics service, which differs between two injectors, the monitor is the
        // process-wide one.
        QCOMPARE(f.injector.getFileUpdateMonitor(), first);
        // The monitor may become active a little after it is returned, so the check is repeated
        // for a while.
        QTRY_VERIFY(first->isActive());
    }

    // Stops the process-wide pools: keep it the last test.
    void shutdownStopsThePoolsInOrder()
    {
        Fixture f;
        auto monitor = Globals::instance().getFileUpdateMonitor();
        // Without this wait the check at the end that the monitor is inactive could pass for one
        // that had not started yet.
        QTRY_VERIFY(monitor->isActive());
        WatchedExecutor executor(f.injector.getTaskExecutor());

        QStringList steps;
        bool executorDownFirst = false;
        bool monitorActiveAtFileStep = false;
        // The observer is told of a step before that step is carried out. At "FileUpdateMonitor"
        // the executor is therefore already down while the monitor still runs.
        Globals::instance().setShutdownObserver([&](const QString& step) {
            steps << step;
            if (step == QStringLiteral("FileUpdateMonitor")) {
                executorDownFirst = executor.stopped;
                monitorActiveAtFileStep = monitor->isActive();
            }
        });
        // A message stream that runs until it is cancelled (as tailing does).
        std::atomic<bool> streaming { false };
        const auto tailing = pt::emitter::MessageStream([&streaming](pt::emitter::MessageSink& sink) {
            streaming = true;
            // The loop ends on cancellation alone, so a shut-down that merely waited for running
            // streams would hang here.
            while (!sink.isCancelled())
                QThread::msleep(5);
        }).subscribe({});
        // Makes sure that the shut-down meets a stream already at work and not one still queued.
        QTRY_VERIFY(streaming);

        Globals::instance().shutdownThreadPools(executor);
        // Globals outlives this test, and the observer refers to its local variables, so it must
        // be removed before they go.
        Globals::instance().setShutdownObserver({});

        QCOMPARE(steps, (QStringList { "TaskExecutor", "FileUpdateMonitor", "MessageStreams", "VeExecutorService" }));
        QVERIFY(tailing->isDone());
        QCOMPARE(pt::emitter::MessageStream::elastic()->activeThreadCount(), 0);
        try {
            // A stream started afterwards must be refused with an exception, not left waiting for
            // a pool that no longer runs anything.
            pt::emitter::MessageStream([](pt::emitter::MessageSink&) {}).collectList();
            QFAIL("a stream ran after the shut-down");
        } catch (const std::runtime_error& failure) {
            QCOMPARE(QString::fromUtf8(failure.what()), QStringLiteral("Message streams are shut down"));
        }
        QVERIFY(executorDownFirst);
        QVERIFY(monitorActiveAtFileStep);
        QVERIFY(!monitor->isActive());
    }
};

// The guiless main creates a QCoreApplication, so tests added here must not need a GUI
// application.
QTEST_GUILESS_MAIN(tst_ServiceInjector)
#include "tst_ServiceInjector.moc"
