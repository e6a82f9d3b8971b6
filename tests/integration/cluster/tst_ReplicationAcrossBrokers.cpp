// Replicas moved between brokers, against the kit's cluster of three brokers
// (the kit_cluster fixture: the kit's broker and two extra ones, PLAINTEXT
// only): the replication-factor change of the topics service and the
// reassignment requests of the protocol client, read back with librdkafka.

#include "integration/support/KitEnvironment.h"
#include "integration/support/RdKafkaTestKit.h"
#include "kafka/protocol/KafkaProtocolClient.h"
#include "kafka/rdkafka/Futures.h"
#include "model/cluster/ClusterContext.h"
#include "model/exception/ValidationException.h"
#include "pt/service/AdminClientService.h"
#include "pt/service/FeatureService.h"
#include "pt/service/StatisticsCache.h"
#include "pt/service/StatisticsService.h"
#include "pt/service/TopicsService.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QTest>

using namespace orvanta::pt::service;
using namespace orvanta::kafka::protocol;
using orvanta::kafka::rdkafka::Futures;
using orvanta::model::cluster::ClusterContext;
using orvanta::model::cluster::ClusterProperties;
namespace model = orvanta::pt::model;
namespace exception = orvanta::pt::exception;
namespace kit = orvanta::tests;

namespace {

template <typename T> T await(QFuture<T> future)
{
    return Futures::take(future);
}

QString failureOf(QFuture<model::ReplicationFactorChangeResponseDTO> future)
{
    try {
        Futures::take(future);
    } catch (const exception::ValidationException& e) {
        return e.message();
    } catch (const std::exception& other) {
        return QStringLiteral("unexpected failure: ") + QString::fromUtf8(other.what());
    }
    return QStringLiteral("no failure");
}

// The replicas of each partition of the topic, as librdkafka sees them.
QMap<int, QList<int>> replicasOf(const QString& bootstrap, const QString& topic)
{
    kit::RdKafkaHandle client = kit::makeClient(RD_KAFKA_PRODUCER, bootstrap);
    rd_kafka_topic_t* handle = rd_kafka_topic_new(client.get(), topic.toUtf8().constData(), nullptr);
    const rd_kafka_metadata_t* metadata = nullptr;
    QMap<int, QList<int>> replicas;
    if (rd_kafka_metadata(client.get(), 0, handle, &metadata, 10000) == RD_KAFKA_RESP_ERR_NO_ERROR) {
        for (int p = 0; metadata->topic_cnt == 1 && p < metadata->topics[0].partition_cnt; ++p) {
            const rd_kafka_metadata_partition_t& partition = metadata->topics[0].partitions[p];
            QList<int>& list = replicas[partition.id];
            for (int r = 0; r < partition.replica_cnt; ++r)
                list.append(partition.replicas[r]);
        }
        rd_kafka_metadata_destroy(metadata);
    }
    rd_kafka_topic_destroy(handle);
    return replicas;
}

} // namespace

class tst_ReplicationAcrossBrokers : public QObject
{
    Q_OBJECT

    AdminClientService m_admin { nullptr };
    StatisticsCache m_cache;
    FeatureService m_features;
    StatisticsService m_statistics { m_admin, m_features, m_cache };
    TopicsService m_topics { m_admin, m_cache };
    ClusterContext m_cluster;
    QString m_bootstrap;
    int m_home = 0;
    QList<int> m_extra;

private Q_SLOTS:
    void initTestCase()
    {
        KIT_VALUE(address, "KAFKA_PLAINTEXT");
        KIT_VALUE(home, "KAFKA_BROKER_ID");
        KIT_VALUE(extra, "KAFKA_EXTRA_BROKER_IDS");
        m_bootstrap = address;
        m_home = home.toInt();
        for (const QString& id : extra.split(QLatin1Char(','), Qt::SkipEmptyParts))
            m_extra.append(id.toInt());
        QVERIFY2(m_extra.size() >= 2, "the cluster kit runs two extra brokers");
        ClusterProperties properties;
        properties.setName(QStringLiteral("three-brokers"));
        properties.setBootstrapServers(address);
        m_cluster.setId(QStringLiteral("three-brokers"));
        m_cluster.setClusterProperties(properties);
        QVERIFY(!await(m_statistics.updateCache(m_cluster)).getLastKafkaException());
    }

    void cleanupTestCase() { m_admin.close(); }

    void replicationFactorUpAndDownKeepsTheLeaders()
    {
        const QString name = kit::uniqueTopic(QStringLiteral("orvanta-rf"));
        QVERIFY(kit::createTopic(m_bootstrap, name, 3, {}, m_home));
        QVERIFY(!await(m_statistics.updateCache(m_cluster)).getLastKafkaException()); // the new topic
        auto change = [&](int factor) {
            return m_topics.changeReplicationFactor(
                m_cluster, name, model::ReplicationFactorChangeDTO::builder().totalReplicationFactor(factor).build());
        };
        QCOMPARE(failureOf(change(4)), QStringLiteral("Requested replication factor 4 more than brokers count 3."));

        const QMap<int, QList<int>> before = replicasOf(m_bootstrap, name);
        QCOMPARE(before.size(), 3);
        QCOMPARE(await(change(2)).getTopicName(), name);
        // The brokers move the data in the background; librdkafka reads the new lists.
        QMap<int, QList<int>> after;
        QElapsedTimer timer;
        timer.start();
        auto factorIs = [&](int factor) {
            after = replicasOf(m_bootstrap, name);
            for (const QList<int>& replicas : after) {
                if (replicas.size() != factor)
                    return false;
            }
            return after.size() == 3;
        };
        QVERIFY(QTest::qWaitFor([&] { return factorIs(2); }, 60000));
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            QCOMPARE(it->first(), before.value(it.key()).first()); // the preferred leader stays first
            QCOMPARE(QSet<int>(it->cbegin(), it->cend()).size(), 2);
        }
        QCOMPARE(await(m_topics.loadTopic(m_cluster, name)).getReplicationFactor(), 2);

        // And back: each partition keeps its leader.
        await(change(1));
        QVERIFY(QTest::qWaitFor([&] { return factorIs(1); }, 60000));
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            QCOMPARE(it->first(), before.value(it.key()).first());
        QVERIFY(kit::deleteTopic(m_bootstrap, name));
    }

    void reassignmentsMoveTheData()
    {
        const QString topic = kit::uniqueTopic(QStringLiteral("orvanta-moving"));
        QVERIFY(kit::createTopic(m_bootstrap, topic, 2, {}, m_home));
        QVERIFY(kit::produce(m_bootstrap, topic,
            { { 0, {}, QByteArray("1"), 0 }, { 0, {}, QByteArray("2"), 0 }, { 0, {}, QByteArray("3"), 0 } }));

        ProtocolConfig config;
        config.bootstrapServers = { m_bootstrap };
        config.connectTimeout = std::chrono::milliseconds(5000);
        config.requestTimeout = std::chrono::milliseconds(10000);
        KafkaProtocolClient client(config);
        const auto settled = [&](int partition, const QList<int>& replicas) {
            return QTest::qWaitFor(
                [&] {
                    const ClusterMetadata md = client.metadata(QStringList { topic });
                    for (const PartitionMetadata& p : md.topics.value(0).partitions) {
                        if (p.partition == partition)
                            return p.replicas == replicas && p.isr.size() == replicas.size()
                                && client.listPartitionReassignments(QList<TopicPartition> { { topic, partition } })
                                       .isEmpty();
                    }
                    return false;
                },
                60000);
        };

        // Raise: partition 0 to three replicas, partition 1 to two; the first replica stays the leader.
        client.alterPartitionReassignments({ { { topic, 0 }, QList<int> { m_home, m_extra[0], m_extra[1] } },
            { { topic, 1 }, QList<int> { m_home, m_extra[0] } } });
        QVERIFY(settled(0, { m_home, m_extra[0], m_extra[1] }));
        QVERIFY(settled(1, { m_home, m_extra[0] }));
        QCOMPARE(replicasOf(m_bootstrap, topic).value(0), (QList<int> { m_home, m_extra[0], m_extra[1] }));
        // The new replicas hold the data.
        const auto dirs = client.describeLogDirs({ m_extra[1] });
        QVERIFY(dirs.value(m_extra[1]).value(0).replicas.value(TopicPartition { topic, 0 }).size > 0);
        QCOMPARE(client.listOffsets({ { { topic, 0 }, OffsetSpec::Latest } }).value(TopicPartition { topic, 0 }).offset,
            qint64(3));

        // Lower again.
        client.alterPartitionReassignments({ { { topic, 0 }, QList<int> { m_home } } });
        QVERIFY(settled(0, { m_home }));
        QVERIFY(kit::deleteTopic(m_bootstrap, topic));
    }
};

QTEST_GUILESS_MAIN(tst_ReplicationAcrossBrokers)
#include "tst_ReplicationAcrossBrokers.moc"
