#include "common/exception/CausedException.h"
#include "logic/cluster/ClusterSessionService.h"
#include "logic/kafka/BrokersFacade.h"
#include "logic/kafka/ConnectionFacade.h"
#include "logic/state/BrokerWithDiskUsage.h"
#include "model/cluster/ClusterContext.h"
#include "pt/model/InternalClusterState.h"
#include "pt/model/Statistics.h"
#include "pt/service/DeserializationService.h"
#include "pt/service/StatisticsCache.h"

#include <QtTest/QTest>
#include <stdexcept>

using namespace orvanta;
using logic::cluster::ClusterSessionService;
using model::cluster::ClusterContext;
using pt::model::ClusterFeature;
using pt::model::Statistics;
template <typename T> using Result = logic::kafka::KafkaResult<T>;

namespace {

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

    explicit FakeCluster(pt::service::StatisticsCache& cache)
        : m_cache(cache)
    { }
    Result<bool> testConnection(const ClusterContext&) override
    {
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
        ++reads;
        if (!statisticsRead) {
            return failed<Statistics>(QStringLiteral("Could not get statistics"));
        }
        const Statistics statistics = Statistics::empty().toBuilder().features(features).build();
        m_cache.replace(cluster, statistics);
        return Result<Statistics>::success(statistics);
    }

    bool connects = true;
    bool statisticsRead = true;
    QList<ClusterFeature> features { ClusterFeature::SCHEMA_REGISTRY, ClusterFeature::TOPIC_DELETION };
    int tests = 0;
    int reads = 0;

private:
    pt::service::StatisticsCache& m_cache;
};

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
    Fixture()
        : serdes([] { return pt::serdes::SerdeKafkaSettings(); }, [] { return pt::serdes::SerdeProxySettings(); })
        , kafka(cache)
        , session({ &kafka, &kafka, &serdes, &cache, nullptr,
              [this](const Statistics& statistics) { announced << statistics; } })
    { }

    pt::service::StatisticsCache cache;
    pt::service::DeserializationService serdes;
    FakeCluster kafka;
    QList<Statistics> announced;
    ClusterSessionService session;
};

} // namespace

class TestClusterSessionService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void connectReadsStatisticsAnnouncesThemAndRegistersSerdes()
    {
        Fixture f;
        const auto c = cluster(QStringLiteral("a"));
        QVERIFY(!f.session.connect(c));
        QCOMPARE(f.kafka.tests, 1);
        QCOMPARE(f.kafka.reads, 1);
        QCOMPARE(f.announced.size(), 1);
        QVERIFY(f.serdes.getSerdesFor(c) != nullptr);
        QCOMPARE(f.session.features(c), f.kafka.features);

        f.session.release(c);
        QVERIFY(!f.cache.contains(c));
        QVERIFY(f.serdes.getSerdesFor(c) == nullptr);
        QVERIFY(f.session.features(c).isEmpty());
    }

    void aFailedTestThrowsAndLeavesNothingBehind()
    {
        Fixture f;
        const auto c = cluster(QStringLiteral("a"));
        f.cache.replace(c, Statistics::empty());
        f.kafka.connects = false;
        QVERIFY_THROWS_EXCEPTION(std::exception, (void)f.session.connect(c));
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
        QVERIFY(f.serdes.getSerdesFor(c) != nullptr);
        QVERIFY(f.session.features(c).isEmpty());
    }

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
};

QTEST_GUILESS_MAIN(TestClusterSessionService)
#include "tst_ClusterSessionService.moc"
