// Statistics cache, feature rules, cluster state, broker lookups and the topic
// utilities, over snapshots made in memory.

#include "common/event/VeEventBus.h"
#include "kafka/rdkafka/Futures.h"
#include "kafka/rdkafka/IllegalStateException.h"
#include "model/cluster/ClusterContext.h"
#include "model/exception/NotFoundException.h"
#include "pt/service/AdminClientService.h"
#include "pt/service/BrokerService.h"
#include "pt/service/ClusterService.h"
#include "pt/service/ClustersStatisticsScheduler.h"
#include "pt/service/FeatureService.h"
#include "pt/service/StatisticsCache.h"
#include "pt/service/StatisticsService.h"
#include "pt/util/StatUtils.h"
#include "pt/util/TopicUtil.h"

#include <QtTest/QTest>

using namespace orvanta::pt::service;
using orvanta::kafka::rdkafka::Futures;
using orvanta::kafka::rdkafka::IllegalStateException;
using orvanta::model::cluster::ClusterContext;
using orvanta::pt::model::ClusterFeature;
using orvanta::pt::model::Statistics;
namespace kafka = orvanta::pt::model::kafka;
namespace model = orvanta::pt::model;

namespace {

// Partitions are numbered from 0 to partitions - 1. Broker 1 is the leader of each and the only
// node in both node lists, so tests can tell topics apart by partition count alone.
kafka::TopicDescription topic(const QString& name, int partitions)
{
    kafka::TopicDescription description;
    description.name = name;
    const kafka::Node broker { 1, "h", 9092, std::nullopt };
    for (int i = 0; i < partitions; ++i)
        description.partitions.append({ i, broker, { broker }, { broker } });
    return description;
}

// Builds an online snapshot in which every named topic has two partitions and one config entry.
// Descriptions and configs therefore start with the same keys, and the cache test can check that
// both maps change together. The two nodes, controller 1 and version "3.9-IV0" are the values that
// later comparisons expect back.
Statistics snapshot(const std::shared_ptr<ClusterContext>& context, const QStringList& topics)
{
    QMap<QString, kafka::TopicDescription> descriptions;
    QMap<QString, QList<kafka::ConfigEntry>> configs;
    for (const QString& name : topics) {
        descriptions.insert(name, topic(name, 2));
        configs.insert(name, { { "retention.ms", "1" } });
    }
    kafka::ClusterDescription description;
    description.nodes = { { 1, "h", 9092, std::nullopt }, { 2, "h2", 9092, std::nullopt } };
    // Must come after the nodes are filled in, because first() needs a non-empty list. The
    // controller is thus broker 1, the id that clusterStateOfSnapshots reads back.
    description.controller = description.nodes.first();
    // Starting from the empty statistics means that only the fields set here differ from the
    // defaults.
    return Statistics::empty()
        .toBuilder()
        .clusterContext(context)
        .status(model::ServerStatusDTO::ONLINE)
        .version("3.9-IV0")
        .clusterDescription(description)
        .topicDescriptions(descriptions)
        .topicConfigs(configs)
        .build();
}

} // namespace

// Each test that needs a cache makes its own, so no snapshot passes from one test to the next.
// Services are built directly on that cache and read what the test puts there with replace, which
// takes the place of gathering from a real cluster.
class tst_ClusterStatistics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cacheKeepsSnapshotsPerCluster()
    {
        StatisticsCache cache;
        auto cluster = std::make_shared<ClusterContext>();
        // Written as try and catch because the message is compared too. If get returns normally,
        // QFAIL records the failure and ends the test.
        try {
            cache.get(*cluster);
            QFAIL("no exception");
        } catch (const IllegalStateException& failure) {
            QCOMPARE(failure.message(), QStringLiteral("Unknown cluster metrics requested"));
        }
        // Deleting a topic needs a snapshot of the cluster to exist. Without one it throws just as
        // get does, unlike the deletion of an unknown topic further down.
        QVERIFY_THROWS_EXCEPTION(IllegalStateException, cache.onTopicDelete(*cluster, "a"));
        cache.replace(*cluster, snapshot(cluster, { "a", "b" }));

        // update: replaces a, adds c, keeps b.
        kafka::TopicDescription changed = topic("a", 5);
        // The first map holds descriptions, the second configs. Topic a gets a new description but
        // no new configs, and c gets an empty config list, so the two maps are updated
        // independently.
        cache.update(*cluster, { { "a", changed }, { "c", topic("c", 1) } }, { { "c", {} } });
        Statistics stored = cache.get(*cluster);
        // The snapshot is filled from QMaps, whose keys come out in ascending order, so the lists
        // can be compared without sorting.
        QCOMPARE(stored.getTopicDescriptions().keys(), (QList<QString> { "a", "b", "c" }));
        // Five partitions rather than two shows that the new description took the place of the old
        // one.
        QCOMPARE(stored.getTopicDescriptions().value("a").partitions.size(), 5);
        // Topic a keeps its config key although the update named no configs for it, and c appears
        // even though its list is empty.
        QCOMPARE(stored.getTopicConfigs().keys(), (QList<QString> { "a", "b", "c" }));
        // The version was not part of the update, so it has to be carried over from the stored
        // snapshot.
        QCOMPARE(stored.getVersion(), QStringLiteral("3.9-IV0"));

        cache.onTopicDelete(*cluster, "b");
        // The cluster is known but the topic is not: this must neither throw nor change the
        // remaining topics.
        cache.onTopicDelete(*cluster, "not-there");
        // Read again, because stored was taken before the two deletions.
        stored = cache.get(*cluster);
        QCOMPARE(stored.getTopicDescriptions().keys(), (QList<QString> { "a", "c" }));
        QCOMPARE(stored.getTopicConfigs().keys(), (QList<QString> { "a", "c" }));

        // Same name, other identity: another entry.
        ClusterContext twin;
        twin.setClusterProperties(cluster->getClusterProperties());
        QVERIFY(!cache.contains(twin));
        // After removal the cluster counts as unknown again, so get throws as it did before the
        // first replace.
        cache.remove(*cluster);
        QVERIFY_THROWS_EXCEPTION(IllegalStateException, cache.get(*cluster));
    }

    // Every row gives the registry flag, the deletion flag, the supported features and the
    // authorized operations, with the list that must come out. Taken together, the rows show that
    // viewing ACLs needs only the security feature, while editing also needs ALTER or ALL.
    void featureRules_data()
    {
        QTest::addColumn<bool>("registry");
        QTest::addColumn<bool>("deletion");
        QTest::addColumn<QList<SupportedFeature>>("supported");
        // The optional keeps "no operations reported" apart from a set that holds some.
        QTest::addColumn<std::optional<QSet<kafka::AclOperation>>>("operations");
        QTest::addColumn<QList<ClusterFeature>>("expected");
        using Ops = std::optional<QSet<kafka::AclOperation>>;
        QTest::newRow("deletion only") << false << true << QList<SupportedFeature> {} << Ops {}
                                       << QList<ClusterFeature> { ClusterFeature::TOPIC_DELETION };
        // DESCRIBE is not enough for editing, so the view feature stands alone.
        QTest::newRow("acl view with describe")
            << false << false << QList<SupportedFeature> { SupportedFeature::AUTHORIZED_SECURITY_ENABLED }
            << Ops(QSet { kafka::AclOperation::DESCRIBE }) << QList<ClusterFeature> { ClusterFeature::KAFKA_ACL_VIEW };
        QTest::newRow("acl edit with alter")
            << false << false << QList<SupportedFeature> { SupportedFeature::AUTHORIZED_SECURITY_ENABLED }
            << Ops(QSet { kafka::AclOperation::ALTER })
            << QList<ClusterFeature> { ClusterFeature::KAFKA_ACL_VIEW, ClusterFeature::KAFKA_ACL_EDIT };
        // ALL has to count as ALTER, although ALTER itself is not in the set.
        QTest::newRow("acl edit with all")
            << false << false << QList<SupportedFeature> { SupportedFeature::AUTHORIZED_SECURITY_ENABLED }
            << Ops(QSet { kafka::AclOperation::ALL })
            << QList<ClusterFeature> { ClusterFeature::KAFKA_ACL_VIEW, ClusterFeature::KAFKA_ACL_EDIT };
        // The operation alone gives nothing: without AUTHORIZED_SECURITY_ENABLED even ALTER leads
        // to an empty list.
        QTest::newRow("alter without security") << false << false << QList<SupportedFeature> {}
                                                << Ops(QSet { kafka::AclOperation::ALTER }) << QList<ClusterFeature> {};
        // A missing operations set must not be dereferenced. It rules out editing but still leaves
        // viewing.
        QTest::newRow("no operations") << false << false
                                       << QList<SupportedFeature> { SupportedFeature::AUTHORIZED_SECURITY_ENABLED }
                                       << Ops {} << QList<ClusterFeature> { ClusterFeature::KAFKA_ACL_VIEW };
        // The quota feature is given first and expected last. The input becomes a set before the
        // call, so the order of the result has to come from the rules themselves.
        QTest::newRow("all in order") << true << true
                                      << QList<SupportedFeature> { SupportedFeature::CLIENT_QUOTA_MANAGEMENT,
                                             SupportedFeature::AUTHORIZED_SECURITY_ENABLED }
                                      << Ops(QSet { kafka::AclOperation::ALL })
                                      << QList<ClusterFeature> { ClusterFeature::SCHEMA_REGISTRY,
                                             ClusterFeature::TOPIC_DELETION, ClusterFeature::KAFKA_ACL_VIEW,
                                             ClusterFeature::KAFKA_ACL_EDIT, ClusterFeature::CLIENT_QUOTA_MANAGEMENT };
    }
    void featureRules()
    {
        QFETCH(bool, registry);
        QFETCH(bool, deletion);
        QFETCH(QList<SupportedFeature>, supported);
        QFETCH(std::optional<QSet<kafka::AclOperation>>, operations);
        QFETCH(QList<ClusterFeature>, expected);
        // The row's list becomes a set here, which drops its order. The fields are filled by
        // position: version, features, deletion flag.
        ConfigRelatedInfo facts { "3.9", QSet<SupportedFeature>(supported.begin(), supported.end()), deletion };
        kafka::ClusterDescription description;
        // Only the authorized operations are filled in; nodes and controller keep their defaults,
        // and the rows expect no feature that depends on them.
        description.authorizedOperations = operations;
        QCOMPARE(FeatureService::features(registry, facts, description), expected);
    }

    void clusterStateOfSnapshots()
    {
        StatisticsCache cache;
        ClusterService service(cache);
        auto cluster = std::make_shared<ClusterContext>();
        cluster->getClusterProperties().setName("prod");
        // The future is not taken here, so the exception has to come from the call itself.
        QVERIFY_THROWS_EXCEPTION(IllegalStateException, service.getClusterStats(*cluster));
        cache.replace(*cluster, snapshot(cluster, { "a", "b" }));
        const model::InternalClusterState state = Futures::take(service.getClusterStats(*cluster));
        QCOMPARE(state.getName(), QStringLiteral("prod"));
        // Both counts follow from the snapshot: two topics were named, and it always lists two
        // nodes.
        QCOMPARE(state.getTopicCount(), 2);
        QCOMPARE(state.getBrokerCount(), 2);
        QCOMPARE(state.getActiveControllers(), std::optional<std::int32_t>(1));

        // A failed gathering: offline, with the error, no counts.
        const Statistics offline = Statistics::empty()
                                       .toBuilder()
                                       .clusterContext(cluster)
                                       .lastKafkaException(std::make_exception_ptr(std::runtime_error("down")))
                                       .build();
        // Replaces the online snapshot of the same cluster. The zero topic count below thus also
        // shows that nothing of the earlier two topics is left.
        cache.replace(*cluster, offline);
        const model::InternalClusterState down = Futures::take(service.getClusterStats(*cluster));
        // No status was given to the builder, so OFFLINE has to follow from the defaults or the
        // recorded exception.
        QVERIFY(down.getStatus() == model::ServerStatusDTO::OFFLINE);
        QCOMPARE(down.getTopicCount(), 0);
        QCOMPARE(down.getVersion(), QStringLiteral("Unknown"));
        QVERIFY(down.getLastError().has_value());
    }

    void unknownBrokerFailsWithoutARequest()
    {
        StatisticsCache cache;
        // The client factory throws, so an attempt to create a client would show up as a
        // std::logic_error instead of the expected exception.
        AdminClientService admin(nullptr,
            [](orvanta::kafka::rdkafka::KafkaClientConfig)
                -> std::shared_ptr<orvanta::kafka::rdkafka::KafkaAdminHandle> {
                throw std::logic_error("no client may be made");
            });
        BrokerService brokers(cache, admin);
        auto cluster = std::make_shared<ClusterContext>();
        // With no snapshot, the call itself throws before there is a future to take.
        QVERIFY_THROWS_EXCEPTION(IllegalStateException, brokers.getBrokers(*cluster));
        cache.replace(*cluster, snapshot(cluster, { "a" }));
        try {
            // The snapshot knows brokers 1 and 2, so id 7 can be turned down from the cache alone.
            // The try block covers an exception from the call as well as one delivered through the
            // future.
            Futures::take(brokers.getBrokersConfig(*cluster, 7));
            QFAIL("no exception");
        } catch (const orvanta::pt::exception::NotFoundException& failure) {
            QCOMPARE(failure.message(), QStringLiteral("Broker with id 7 not found"));
        }
    }

    void refreshWithoutConnectedClusters()
    {
        StatisticsCache cache;
        AdminClientService admin(nullptr);
        FeatureService features;
        StatisticsService statistics(admin, features, cache);
        // A new context that nothing has marked as connected. It is the only cluster the scheduler
        // is given.
        auto idle = std::make_shared<ClusterContext>();
        int posted = 0;
        // The subscription is tied to this object, while the handler refers to the local counter.
        orvanta::common::event::VeEventBus::subscribe<ClustersStatisticsScheduler::StatsUpdatedEvent>(
            this, [&posted](const ClustersStatisticsScheduler::StatsUpdatedEvent&) { ++posted; });
        ClustersStatisticsScheduler scheduler(statistics, [idle] { return QList { idle }; });
        scheduler.updateStatistics();
        // No event and no cache entry: the run must leave no trace of a cluster that it passed
        // over.
        QCOMPARE(posted, 0);
        QVERIFY(!cache.contains(*idle));
        // The test object outlives this function but posted does not. A subscription left behind
        // would write to a dead variable at the next event.
        orvanta::common::event::VeEventBus::unregister(this);
    }

    void messageCount()
    {
        auto partition = [](std::optional<std::int64_t> min, std::optional<std::int64_t> max) {
            return model::InternalPartition::builder().offsetMin(min).offsetMax(max).build();
        };
        QCOMPARE(orvanta::pt::util::StatUtils::countMessages({}), 0);
        // The sum of max minus min: 10 - 0 plus 5 - 5 gives 10, so a partition whose offsets are
        // equal adds nothing.
        QCOMPARE(orvanta::pt::util::StatUtils::countMessages({ partition(0, 10), partition(5, 5) }), 10);
        // A partition with an unknown minimum is left out. Treating the minimum as 0 would give
        // 17.
        QCOMPARE(orvanta::pt::util::StatUtils::countMessages({ partition(0, 10), partition(std::nullopt, 7) }), 10);
        // Each partition alone is already beyond the 32-bit range, so both the differences and the
        // sum need 64 bits.
        QCOMPARE(
            orvanta::pt::util::StatUtils::countMessages({ partition(0, 5000000000LL), partition(0, 5000000000LL) }),
            10000000000LL);
    }

    void configLookup()
    {
        auto config = [](const QString& name, const QString& value) {
            return model::InternalTopicConfig::builder().name(name).value(value).build();
        };
        const QList<model::InternalTopicConfig> configs { config("retention.ms", "1"), config("Retention.MS", "2"),
            config("max.message.bytes", "3") };
        using orvanta::pt::util::TopicUtil;
        // Names are matched without regard to case, and the first match in list order wins: both
        // retention entries fit, and the value is "1", not "2".
        QCOMPARE(
            TopicUtil::getTopicConfigItem(configs, QString("RETENTION.MS"))->getValue(), std::optional<QString>("1"));
        // A name that is not in the list and a missing name give the same empty result.
        QVERIFY(!TopicUtil::getTopicConfigItem(configs, QString("segment.bytes")));
        QVERIFY(!TopicUtil::getTopicConfigItem(configs, std::nullopt));
    }
};

// Runs the private slots under a QCoreApplication, with no display needed. Because the class with
// Q_OBJECT lives in a .cpp file, its moc output has to be included after it.
QTEST_GUILESS_MAIN(tst_ClusterStatistics)
#include "tst_ClusterStatistics.moc"
