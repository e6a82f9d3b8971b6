/*
 * Checks how a cluster session connects, releases, saves and deletes clusters, with a fake broker
 * behind it and real caches and stores around it. In the connection tests, Fixture wires one
 * FakeCluster into the session, and its counters, the announced statistics, the cache and the
 * serdes show how far connect() went. In the definition tests, DefinitionsFixture pairs a
 * definitions file with a store and queues the posted jobs. Those tests compare file and list
 * before deliver() and the list again after it, because the list changes in a posted job.
 */
#include "common/exception/CausedException.h"
#include "logic/cluster/ClusterConfigService.h"
#include "logic/cluster/ClusterSessionService.h"
#include "logic/kafka/BrokersFacade.h"
#include "logic/kafka/ConnectionFacade.h"
#include "logic/state/BrokerWithDiskUsage.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/InternalClusterState.h"
#include "model/dto/InternalTopic.h"
#include "model/dto/Statistics.h"
#include "preferences/KafkaPreferences.h"
#include "pt/service/DeserializationService.h"
#include "pt/service/StatisticsCache.h"
#include "unit/core/preferences/PreferencesTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <stdexcept>

using namespace orvanta;
using logic::cluster::ClusterSessionService;
using model::cluster::ClusterContext;
using pt::model::ClusterFeature;
using pt::model::Statistics;
template <typename T> using Result = logic::kafka::KafkaResult<T>;

namespace {

// Wraps the text in a runtime_error as well, so the result carries an exception that the session
// can throw or hand back, with the text still readable from it.
template <typename T> Result<T> failed(const QString& text)
{
    return Result<T>::failure(text, std::make_exception_ptr(std::runtime_error(text.toStdString())));
}

// A cluster that answers the connection test and the statistics read as the
// test says; the statistics it hands out also land in the cache, as the real
// statistics service does.
class FakeCluster : public logic::kafka::ConnectionFacade, public logic::kafka::BrokersFacade
{
public:
    using ClusterContext = model::cluster::ClusterContext;

    // The cache is kept by reference, not owned, so it has to outlive the fake.
    explicit FakeCluster(pt::service::StatisticsCache& cache)
        : m_cache(cache)
    { }
    Result<bool> testConnection(const ClusterContext&) override
    {
        // Counted before the outcome is chosen, so a refused connection counts as a test too.
        ++tests;
        return connects ? Result<bool>::success(true) : failed<bool>(QStringLiteral("Authentication failed"));
    }
    Result<bool> testSchemaRegistry(const ClusterContext&) override { return Result<bool>::success(true); }
    Result<QList<logic::state::BrokerWithDiskUsage>> getBrokersWithDiskUsage(const ClusterContext&, bool) override
    {
        return Result<QList<logic::state::BrokerWithDiskUsage>>::success({});
    }
    Result<pt::model::InternalClusterState> getClusterStats(const ClusterContext&) override
    {
        return failed<pt::model::InternalClusterState>(QStringLiteral("not asked"));
    }
    Result<Statistics> getStatistics(const ClusterContext& cluster) override
    {
        // Counted ahead of the failure check: reads says that the session asked, not that it got
        // an answer.
        ++reads;
        if (!statisticsRead) {
            return failed<Statistics>(QStringLiteral("Could not get statistics"));
        }
        const Statistics statistics = Statistics::empty().toBuilder().features(features).build();
        // Reached on success alone; a failed read leaves the cache as it was.
        m_cache.replace(cluster, statistics);
        return Result<Statistics>::success(statistics);
    }

    // The defaults describe a healthy cluster. A test switches one of the flags off before calling
    // connect().
    bool connects = true;
    bool statisticsRead = true;
    // Not empty, so that comparing with features() can tell real data from the empty list of an
    // unknown cluster.
    QList<ClusterFeature> features { ClusterFeature::SCHEMA_REGISTRY, ClusterFeature::TOPIC_DELETION };
    int tests = 0;
    int reads = 0;

private:
    pt::service::StatisticsCache& m_cache;
};

// The address is never contacted, since the fake ignores the context's properties. The id is what
// tells two clusters apart here, as the name is the same for both.
ClusterContext cluster(const QString& id)
{
    ClusterContext context;
    context.setId(id);
    context.getClusterProperties().setName(QStringLiteral("local"));
    context.getClusterProperties().setBootstrapServers(QStringLiteral("127.0.0.1:9"));
    return context;
}

struct Fixture
{
    // One fake fills two places in the session's services, so its counters cover the connection
    // test and the statistics read together. The callback captures this, which ties the session to
    // this very object: a copied or moved Fixture would still announce into the old one.
    Fixture()
        : serdes([] { return pt::serdes::SerdeKafkaSettings(); }, [] { return pt::serdes::SerdeProxySettings(); })
        , kafka(cache)
        , session({ &kafka, &kafka, &serdes, &cache, nullptr,
              [this](const Statistics& statistics) { announced << statistics; }, nullptr, nullptr, {} })
    { }

    // Declaration order matters. The cache comes before the fake that refers to it, and the
    // session comes last, so it is built after everything it points to and destroyed first.
    pt::service::StatisticsCache cache;
    pt::service::DeserializationService serdes;
    FakeCluster kafka;
    QList<Statistics> announced;
    ClusterSessionService session;
};

// Takes id and name separately, so a test can rename a cluster under the same id or give two ids
// the same name.
ClusterContext definition(const QString& id, const QString& name)
{
    ClusterContext context;
    context.setId(id);
    context.getClusterProperties().setName(name);
    context.getClusterProperties().setBootstrapServers(QStringLiteral("127.0.0.1:9"));
    return context;
}

// Keeps order and duplicates, so comparing two lists also checks positions: a, b differs from b,
// a.
QStringList namesOf(const QList<ClusterContext>& clusters)
{
    QStringList names;
    for (const ClusterContext& cluster : clusters) {
        names << cluster.getClusterProperties().getName();
    }
    return names;
}

// A session over a definitions file in a temporary folder and a store; the
// store's changes wait in `posted`, as they wait for the GUI thread.
struct DefinitionsFixture
{
    // The last initialiser calls a member function while the object is still being built. That
    // works because services() uses members declared before session, which exist by then.
    DefinitionsFixture()
        : kafka(4000, 14000, 1234, 100, 500, 1500, 4000)
        , definitions(QStringLiteral("9.9.9"), dir.filePath(QStringLiteral("bin")),
              dir.filePath(QStringLiteral("config")), &kafka, std::make_shared<preferences::test::InMemoryKeyring>())
        , session(services())
    { }

    ClusterSessionService::Services services()
    {
        ClusterSessionService::Services services;
        services.statistics = &cache;
        services.definitions = &definitions;
        services.store = &store;
        // Queues the job instead of running it. Running it here would hide the moment when the
        // file has changed and the list has not.
        services.post = [this](std::function<void()> job) { posted << std::move(job); };
        return services;
    }
    // Runs what was posted, as the GUI thread does.
    void deliver()
    {
        // The queue is emptied before the jobs run. A job that posts another one then appends to
        // the fresh list, not to the one being walked, and the new job waits for the next
        // deliver().
        const auto jobs = std::exchange(posted, {});
        for (const auto& job : jobs) {
            job();
        }
    }
    // Each name as a saved definition (its id is its name), in the file and in the list.
    void defineAll(const QStringList& names)
    {
        // Jobs are queued in the order of the names and run in that order by the single deliver()
        // below, so the list ends up ordered like the argument.
        for (const QString& name : names) {
            session.saveDefinition(false, definition(name, name));
        }
        deliver();
    }

    // First in, last out: the definitions service takes its paths from this folder, and the folder
    // is removed when dir is destroyed, after the members below it.
    QTemporaryDir dir;
    preferences::KafkaPreferences kafka;
    logic::cluster::ClusterConfigService definitions;
    logic::state::OrvantaStateManager store;
    pt::service::StatisticsCache cache;
    QList<std::function<void()>> posted;
    ClusterSessionService session;
};

} // namespace

// Each test function builds its own fixture, so counters, cache and store start fresh for every
// test and every data row.
class TestClusterSessionService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void connectReadsStatisticsAnnouncesThemAndRegistersSerdes()
    {
        Fixture f;
        const auto c = cluster(QStringLiteral("a"));
        // connect() returns an exception pointer; null means that the statistics were read too.
        QVERIFY(!f.session.connect(c));
        QCOMPARE(f.kafka.tests, 1);
        QCOMPARE(f.kafka.reads, 1);
        QCOMPARE(f.announced.size(), 1);
        QVERIFY(f.serdes.getSerdesFor(c) != nullptr);
        QCOMPARE(f.session.features(c), f.kafka.features);

        // Releasing undoes what connecting left behind: the cached statistics, the serdes and,
        // with them, the features.
        f.session.release(c);
        QVERIFY(!f.cache.contains(c));
        QVERIFY(f.serdes.getSerdesFor(c) == nullptr);
        QVERIFY(f.session.features(c).isEmpty());
    }

    void aFailedTestThrowsAndLeavesNothingBehind()
    {
        Fixture f;
        const auto c = cluster(QStringLiteral("a"));
        // An old entry is planted first. Without it, the check below would pass even if a failed
        // connect() forgot to clear the cache.
        f.cache.replace(c, Statistics::empty());
        f.kafka.connects = false;
        QVERIFY_THROWS_EXCEPTION(std::exception, (void)f.session.connect(c));
        // Zero reads show that the connection test comes first and that its failure stops the
        // rest.
        QCOMPARE(f.kafka.reads, 0);
        QVERIFY(f.announced.isEmpty());
        QVERIFY(!f.cache.contains(c));
        QVERIFY(f.serdes.getSerdesFor(c) == nullptr);
    }

    void aFailedStatisticsReadAnnouncesNothingButConnects()
    {
        Fixture f;
        const auto c = cluster(QStringLiteral("a"));
        f.kafka.statisticsRead = false;
        // The read's failure comes back for the caller to tell.
        const std::exception_ptr failure = f.session.connect(c);
        QVERIFY(failure);
        QVERIFY(
            common::exception::ExceptionText::details(failure).contains(QStringLiteral("Could not get statistics")));
        QVERIFY(f.announced.isEmpty());
        // Serdes are registered although the statistics are missing, so a failed read does not
        // count as a failed connection.
        QVERIFY(f.serdes.getSerdesFor(c) != nullptr);
        QVERIFY(f.session.features(c).isEmpty());
    }

    // Attempts are tracked per cluster: a second one for a is refused while the first runs, b is
    // unaffected, and ending the attempt lets a start again.
    void oneAttemptPerClusterAtATime()
    {
        Fixture f;
        const auto a = cluster(QStringLiteral("a"));
        const auto b = cluster(QStringLiteral("b"));
        QVERIFY(f.session.beginAttempt(a));
        QVERIFY(!f.session.beginAttempt(a));
        QVERIFY(f.session.isAttemptRunning(a));
        QVERIFY(f.session.beginAttempt(b));
        f.session.endAttempt(a);
        QVERIFY(!f.session.isAttemptRunning(a));
        QVERIFY(f.session.beginAttempt(a));
    }

    // Saving writes the file, then the list on the GUI thread: the entry of
    // the cluster's identity is replaced, else the cluster is appended; a
    // rename clears the store's data of the old name, which keys them.
    void savingReplacesByIdentityOrAppendsAndClearsOnRename_data()
    {
        // The id column decides between replacing and appending, the name column whether old data
        // goes. With a, b in the list, id a and name "renamed" change the first entry and clear
        // its topics, while id n with name "new" adds a third.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("new, first") << QStringList() << "n"
                                    << "new" << QStringList { "new" } << false;
        QTest::newRow("new, appended") << QStringList { "a", "b" } << "n"
                                       << "new" << QStringList { "a", "b", "new" } << false;
        QTest::newRow("edited in place") << QStringList { "a", "b" } << "a"
                                         << "a" << QStringList { "a", "b" } << false;
        QTest::newRow("renamed in place") << QStringList { "a", "b" } << "a"
                                          << "renamed" << QStringList { "renamed", "b" } << true;
        QTest::newRow("a namesake of another identity") << QStringList { "a" } << "n"
                                                        << "a" << QStringList { "a", "a" } << false;
    }
    void savingReplacesByIdentityOrAppendsAndClearsOnRename()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QStringList, after);
        QFETCH(bool, cleared);
        DefinitionsFixture f;
        f.defineAll(before);
        for (const ClusterContext& cluster : f.store.getAllClusterConfigs().items()) {
            // One topic per cluster makes the outcome visible later: size 1 means kept, size 0
            // means cleared.
            f.store.setClusterTopics(cluster, { pt::model::InternalTopic() });
        }
        // Copied before saving, because topics kept under an old name can only be asked for with a
        // context that still has that name.
        const auto previous = f.store.getAllClusterConfigs().items();

        ClusterContext saved = definition(id, name);
        // Differs from the address that defineAll() saved, so even the row with an unchanged name
        // has an edit to find.
        saved.getClusterProperties().setBootstrapServers(QStringLiteral("edited:9092"));
        const ClusterContext stored = f.session.saveDefinition(false, saved);
        // The file holds it at once; the list only once the GUI thread runs.
        QCOMPARE(namesOf(f.definitions.getSavedClusterConfigs(false)), after);
        QCOMPARE(namesOf(f.store.getAllClusterConfigs().items()), before);
        f.deliver();

        QCOMPARE(namesOf(f.store.getAllClusterConfigs().items()), after);
        // Looked up by id, not by name, since the namesake row ends with two entries called a. A
        // result of -1 means that the saved cluster never reached the list.
        qsizetype at = -1;
        const auto rows = f.store.getAllClusterConfigs().items();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows.at(i).getId() == id) {
                at = i;
            }
        }
        QVERIFY(at >= 0);
        QCOMPARE(rows.at(at), stored);
        QCOMPARE(stored.getClusterProperties().getBootstrapServers(), QStringLiteral("edited:9092"));
        // As the file's loading makes it: with its run-time parts.
        QVERIFY(stored.getPollingSettings());
        for (const ClusterContext& old : previous) {
            // In the rename row, old a expects 0 topics and b still expects 1. In the namesake
            // row, the existing a keeps its topic although the new cluster shares its name.
            const bool renamedOne = old.getId() == id && cleared;
            QCOMPARE(f.store.getClusterTopics(old)->size(), renamedOne ? 0 : 1);
        }
    }

    // Deleting takes the entry of the cluster's identity out of the file and
    // the list; the cluster is released and marked disconnected; the last
    // one leaves no active cluster.
    void deletingRemovesByIdentityAndReleases_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("doomed");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("one of two") << QStringList { "a", "b" } << "a" << false << QStringList { "b" };
        QTest::newRow("connected") << QStringList { "a", "b" } << "b" << true << QStringList { "a" };
        QTest::newRow("the last") << QStringList { "a" } << "a" << false << QStringList();
        QTest::newRow("not in the list") << QStringList { "a" } << "gone" << false << QStringList { "a" };
    }
    void deletingRemovesByIdentityAndReleases()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, doomed);
        QFETCH(bool, connected);
        QFETCH(QStringList, after);
        DefinitionsFixture f;
        f.defineAll(before);
        // A fallback for the row whose cluster is not in the list. Otherwise the loop swaps in the
        // listed entry, so the test deletes what the store really holds.
        ClusterContext cluster = definition(doomed, doomed);
        for (const ClusterContext& each : f.store.getAllClusterConfigs().items()) {
            if (each.getId() == doomed) {
                cluster = each;
            }
        }
        // The first entry is made active; in the "one of two" row that is the one deleted, and the
        // test still expects an active cluster afterwards.
        f.store.setActiveCluster(f.store.getAllClusterConfigs().at(0));
        cluster.getSuccessfulConnect()->set(connected);
        // Gives the release something to remove, even in rows where the cluster was never
        // connected.
        f.cache.replace(cluster, Statistics::empty());

        f.session.deleteDefinition(false, cluster);
        QCOMPARE(namesOf(f.definitions.getSavedClusterConfigs(false)), after);
        QCOMPARE(namesOf(f.store.getAllClusterConfigs().items()), before);
        // Released on the calling worker, not in the job for the GUI thread.
        QVERIFY(!f.cache.contains(cluster));
        f.deliver();

        QCOMPARE(namesOf(f.store.getAllClusterConfigs().items()), after);
        QVERIFY(!cluster.getSuccessfulConnect()->get());
        QVERIFY(!f.cache.contains(cluster));
        // An active cluster is expected exactly when the list still has entries, so the "the last"
        // row must end with none.
        QCOMPARE(f.store.activeClusterProperty().get().has_value(), !after.isEmpty());
    }
};

// Runs with a QCoreApplication and no GUI; the part of the GUI thread is played by the tests'
// calls to deliver().
QTEST_GUILESS_MAIN(TestClusterSessionService)
#include "tst_ClusterSessionService.moc"
