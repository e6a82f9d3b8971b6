// The topic, consumer-group and offset-reset services against the kit's
// broker: topics created with settings, changed one setting at a time,
// widened, emptied by re-creation and deleted; groups made by real consumers
// with committed offsets, their lag and members, offset resets and deletion.

#include "integration/support/BrokerTools.h"
#include "integration/support/KitEnvironment.h"
#include "integration/support/RdKafkaTestKit.h"
#include "kafka/rdkafka/Futures.h"
#include "kafka/rdkafka/RdKafkaHandles.h"
#include "model/cluster/ClusterContext.h"
#include "model/exception/IllegalEntityStateException.h"
#include "model/exception/NotFoundException.h"
#include "model/exception/TopicMetadataException.h"
#include "model/exception/TopicNotFoundException.h"
#include "model/exception/ValidationException.h"
#include "pt/service/AdminClientService.h"
#include "pt/service/ConsumerGroupService.h"
#include "pt/service/FeatureService.h"
#include "pt/service/OffsetsResetService.h"
#include "pt/service/StatisticsCache.h"
#include "pt/service/StatisticsService.h"
#include "pt/service/TopicsService.h"

#include <QtCore/QDateTime>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QUuid>
#include <QtTest/QTest>
#include <limits>

using namespace orvanta::pt::service;
using orvanta::kafka::rdkafka::Futures;
using orvanta::model::cluster::ClusterContext;
using orvanta::model::cluster::ClusterProperties;
using orvanta::tests::KitEnvironment;
namespace kafka = orvanta::pt::model::kafka;
namespace model = orvanta::pt::model;
namespace exception = orvanta::pt::exception;
using namespace orvanta::kafka::rdkafka;

namespace {

QString kit(const char* key)
{
    return KitEnvironment::instance().value(QString::fromLatin1(key));
}

template <typename T> T await(QFuture<T> future)
{
    return Futures::take(future);
}

// The failure of a future as exception E, checking its message.
template <typename E, typename T> QString failureOf(QFuture<T> future)
{
    try {
        Futures::take(future);
    } catch (const E& e) {
        return e.message();
    } catch (const std::exception& other) {
        return QStringLiteral("unexpected failure: ") + QString::fromUtf8(other.what());
    }
    return QStringLiteral("no failure");
}

QString unique(const char* prefix)
{
    return QString::fromLatin1(prefix) + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
}

std::optional<QString> configValue(
    const model::InternalTopic& topic, const QString& name, kafka::ConfigEntry::ConfigSource* source = nullptr)
{
    for (const auto& config : topic.getTopicConfigs()) {
        if (config.getName() == name) {
            if (source)
                *source = config.getSource();
            return config.getValue();
        }
    }
    return std::nullopt;
}

qint64 messageCount(const model::InternalTopic& topic)
{
    qint64 count = 0;
    for (const auto& partition : topic.getPartitions())
        count += partition.getOffsetMax().value_or(0) - partition.getOffsetMin().value_or(0);
    return count;
}

} // namespace

class tst_TopicAndGroupServices : public QObject
{
    Q_OBJECT

    AdminClientService m_admin { nullptr };
    StatisticsCache m_cache;
    FeatureService m_features;
    StatisticsService m_statistics { m_admin, m_features, m_cache };
    TopicsService m_topics { m_admin, m_cache };
    ConsumerGroupService m_groups { m_admin };
    OffsetsResetService m_resets { m_admin };
    ClusterContext m_cluster;

private Q_SLOTS:
    void initTestCase()
    {
        KIT_VALUE(address, "KAFKA_PLAINTEXT");
        ClusterProperties properties;
        properties.setName(QStringLiteral("plain"));
        properties.setBootstrapServers(address);
        m_cluster.setId(QStringLiteral("topics-and-groups"));
        m_cluster.setClusterProperties(properties);
        const model::Statistics statistics = await(m_statistics.updateCache(m_cluster));
        QVERIFY(!statistics.getLastKafkaException());
        QVERIFY(statistics.getFeatures().contains(model::ClusterFeature::TOPIC_DELETION));
    }

    void cleanupTestCase() { m_admin.close(); }

    void topicLifecycle()
    {
        const QString name = unique("orvanta-topics-");
        const model::InternalTopic created = await(m_topics.createTopic(m_cluster,
            model::TopicCreationDTO::builder()
                .name(name)
                .partitions(2)
                .configs(QMap<QString, QString> { { "retention.ms", "3600000" }, { "max.message.bytes", "20480" } })
                .build()));
        QCOMPARE(created.getName(), name);
        QCOMPARE(created.getPartitionCount(), 2);
        QCOMPARE(created.getReplicationFactor(), 1); // the brokers' default
        QCOMPARE(configValue(created, "retention.ms"), QStringLiteral("3600000"));

        // The name exists: the cluster's own message, no load.
        QVERIFY(failureOf<exception::TopicMetadataException>(
            m_topics.createTopic(m_cluster, model::TopicCreationDTO::builder().name(name).partitions(1).build()))
                    .contains("already exists"));

        using Overrides = std::optional<QMap<QString, QString>>;
        const auto update = [&](const QMap<QString, QString>& set, const QList<QString>& reset) {
            return await(m_topics.updateTopic(m_cluster, name,
                Futures::ready(model::TopicUpdateDTO::builder().configs(set).resetConfigs(reset).build())));
        };
        // The broker applies a change a moment after it answers, so a read
        // at once can still give the old value. Bounded by the clock: each try
        // starts the broker's tool, which QTRY's count of tries would cut
        // short on a loaded machine.
        const auto overridesBecome = [&](const Overrides& expected) {
            Overrides seen;
            QDeadlineTimer deadline(60000);
            while ((seen = orvanta::tests::overridesByTool(kit("KAFKA_PLAINTEXT"), name)) != expected
                && !deadline.hasExpired())
                QTest::qWait(200);
            return seen;
        };
        // One setting changes; the other override survives; an empty change wipes nothing.
        update({ { "retention.ms", "7200000" } }, {});
        const Overrides changed({ { "max.message.bytes", "20480" }, { "retention.ms", "7200000" } });
        QCOMPARE(overridesBecome(changed), changed);
        const model::InternalTopic updated = update({}, {});
        QCOMPARE(configValue(updated, "retention.ms"), QStringLiteral("7200000"));
        QCOMPARE(configValue(updated, "max.message.bytes"), QStringLiteral("20480"));
        // A reset deletes the override (one the topic does not have is no error); a set beside it
        // applies; the settings an update does not name stay.
        update({ { "segment.ms", "3600000" } }, { "retention.bytes" });
        const Overrides withSegment(
            { { "max.message.bytes", "20480" }, { "retention.ms", "7200000" }, { "segment.ms", "3600000" } });
        QCOMPARE(overridesBecome(withSegment), withSegment);
        update({}, { "segment.ms" });
        const Overrides withoutSegment({ { "max.message.bytes", "20480" }, { "retention.ms", "7200000" } });
        QCOMPARE(overridesBecome(withoutSegment), withoutSegment);

        // Partitions.
        QCOMPARE(failureOf<exception::ValidationException>(m_topics.increaseTopicPartitions(
                     m_cluster, name, model::PartitionsIncreaseDTO::builder().totalPartitionsCount(2).build())),
            QStringLiteral("Topic already has 2 partitions."));
        QCOMPARE(failureOf<exception::ValidationException>(m_topics.increaseTopicPartitions(
                     m_cluster, name, model::PartitionsIncreaseDTO::builder().totalPartitionsCount(1).build())),
            QStringLiteral("Topic currently has 2 partitions, which is higher than the requested 1."));
        const auto increased = await(m_topics.increaseTopicPartitions(
            m_cluster, name, model::PartitionsIncreaseDTO::builder().totalPartitionsCount(3).build()));
        QCOMPARE(increased.getTotalPartitionsCount(), 3);
        QCOMPARE(increased.getTopicName(), name);

        // Listing and loading.
        const QList<model::InternalTopic> loaded
            = await(m_topics.loadTopics(m_cluster, { "orvanta-missing-topic", name }));
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded.first().getPartitionCount(), 3);
        bool listed = false;
        for (const auto& topic : await(m_topics.getTopicsForPagination(m_cluster)))
            listed = listed || topic.getName() == name;
        QVERIFY(listed);
        const QList<kafka::ConfigEntry> entries = await(m_topics.getTopicConfigs(m_cluster, name));
        QVERIFY(!entries.isEmpty());
        QCOMPARE(
            failureOf<exception::TopicNotFoundException>(m_topics.getTopicConfigs(m_cluster, "orvanta-missing-topic")),
            QStringLiteral("Topic not found"));

        // Emptying by re-creation keeps partitions, factor and the own settings only.
        produce(name, 5);
        QCOMPARE(messageCount(await(m_topics.loadTopic(m_cluster, name))), 5);
        const model::InternalTopic recreated = await(m_topics.recreateTopic(m_cluster, name));
        QCOMPARE(recreated.getPartitionCount(), 3);
        QCOMPARE(recreated.getReplicationFactor(), 1);
        QCOMPARE(messageCount(recreated), 0);
        QCOMPARE(configValue(recreated, "retention.ms"), QStringLiteral("7200000"));
        QCOMPARE(configValue(recreated, "max.message.bytes"), QStringLiteral("20480"));
        kafka::ConfigEntry::ConfigSource source = kafka::ConfigEntry::ConfigSource::UNKNOWN;
        configValue(recreated, "segment.bytes", &source);
        QVERIFY(source != kafka::ConfigEntry::ConfigSource::DYNAMIC_TOPIC_CONFIG); // defaults stay defaults

        QCOMPARE(
            failureOf<exception::TopicNotFoundException>(m_topics.recreateTopic(m_cluster, "orvanta-missing-topic")),
            QStringLiteral("Topic not found"));

        // Deletion: gone from the cluster and from the cached list at once.
        await(m_topics.deleteTopic(m_cluster, name));
        const model::Statistics snapshot = m_cache.get(m_cluster);
        QVERIFY(!snapshot.getTopicDescriptions().contains(name));
        // The broker finishes a deletion a moment after the controller accepted it.
        QTRY_COMPARE_WITH_TIMEOUT(failureOf<exception::TopicNotFoundException>(m_topics.loadTopic(m_cluster, name)),
            QStringLiteral("Topic not found"), 15000);
    }

    void replicationFactorRefusals()
    {
        // The brokers are read from the cluster, not from the statistics
        // snapshot: here one whose broker list is empty.
        StatisticsCache cache;
        TopicsService topics { m_admin, cache };
        const QString name = unique("orvanta-rf-");
        await(m_topics.createTopic(
            m_cluster, model::TopicCreationDTO::builder().name(name).partitions(2).replicationFactor(1).build()));
        cache.replace(
            m_cluster, m_cache.get(m_cluster).toBuilder().clusterDescription(kafka::ClusterDescription {}).build());
        QVERIFY(cache.get(m_cluster).getClusterDescription().nodes.isEmpty());
        auto change = [&](int factor) {
            return topics.changeReplicationFactor(
                m_cluster, name, model::ReplicationFactorChangeDTO::builder().totalReplicationFactor(factor).build());
        };
        QCOMPARE(failureOf<exception::ValidationException>(change(1)),
            QStringLiteral("Topic already has replicationFactor 1."));
        QCOMPARE(failureOf<exception::ValidationException>(change(0)),
            QStringLiteral("Requested replication factor (0) should be greater or equal to 1."));
        QCOMPARE(failureOf<exception::ValidationException>(change(2)),
            QStringLiteral("Requested replication factor 2 more than brokers count 1."));
        QCOMPARE(failureOf<exception::TopicNotFoundException>(
                     topics.changeReplicationFactor(m_cluster, "orvanta-missing-topic",
                         model::ReplicationFactorChangeDTO::builder().totalReplicationFactor(2).build())),
            QStringLiteral("Topic not found"));
        QCOMPARE(await(m_topics.loadTopic(m_cluster, name)).getReplicationFactor(), 1); // nothing was moved
        await(m_topics.deleteTopic(m_cluster, name));
    }

    void groupsAndOffsetResets()
    {
        const QString topic = unique("orvanta-groups-");
        const QString group = unique("orvanta-group-");
        await(m_topics.createTopic(m_cluster, model::TopicCreationDTO::builder().name(topic).partitions(2).build()));
        // Partition 0: records at base+1000, +2000, +3000; partition 1: 4 records at base+1000
        // (recent times, so that retention keeps them).
        const qint64 base = QDateTime::currentMSecsSinceEpoch() - 3600 * 1000;
        produce(topic, 3, 0, base + 1000, 1000);
        produce(topic, 4, 1, base + 1000, 0);

        // A real consumer reads everything of partition 0 and commits; it stays a member.
        orvanta::tests::RdKafkaHandle consumer = orvanta::tests::makeClient(RD_KAFKA_CONSUMER, kit("KAFKA_PLAINTEXT"),
            { { "group.id", group }, { "auto.offset.reset", "earliest" }, { "enable.auto.commit", "false" } });
        rd_kafka_poll_set_consumer(consumer.get());
        TopicPartitionListPtr assignment(rd_kafka_topic_partition_list_new(1));
        rd_kafka_topic_partition_list_add(assignment.get(), topic.toUtf8().constData(), 0);
        QCOMPARE(rd_kafka_subscribe(consumer.get(), assignment.get()), RD_KAFKA_RESP_ERR_NO_ERROR);
        int read = 0;
        for (int i = 0; i < 120 && read < 7; ++i) {
            if (rd_kafka_message_t* message = rd_kafka_consumer_poll(consumer.get(), 500)) {
                if (!message->err)
                    ++read;
                else
                    qInfo("consumer: %s", rd_kafka_message_errstr(message));
                rd_kafka_message_destroy(message);
            }
        }
        QCOMPARE(read, 7);
        QCOMPARE(rd_kafka_commit(consumer.get(), nullptr, 0), RD_KAFKA_RESP_ERR_NO_ERROR);

        // Details: one member, committed offsets 3 and 4, no lag.
        std::optional<model::InternalConsumerGroup> detail;
        for (int i = 0; i < 40 && !(detail && detail->getState() == kafka::ConsumerGroupState::STABLE); ++i) {
            detail = await(m_groups.getConsumerGroupDetail(m_cluster, group));
            QTest::qWait(250);
        }
        QVERIFY(detail);
        QCOMPARE(detail->getMembers().size(), 1);
        QCOMPARE(detail->getConsumerLag(), std::optional<std::int64_t>(0));
        QCOMPARE(detail->getOffsets().value({ topic, 0 }), 3);
        QCOMPARE(detail->getOffsets().value({ topic, 1 }), 4);
        // The broker describes an unknown id as a dead group without members.
        const auto unknown = await(m_groups.getConsumerGroupDetail(m_cluster, "orvanta-no-such-group"));
        QVERIFY(
            !unknown || (unknown->getState() == kafka::ConsumerGroupState::DEAD && unknown->getMembers().isEmpty()));

        // An active group is refused; deleting it too.
        QCOMPARE(
            failureOf<exception::ValidationException>(m_resets.resetToEarliest(m_cluster, group, topic, std::nullopt)),
            QStringLiteral("Group's offsets can only be tweaked if the group is inactive, but the group is Stable"));
        QCOMPARE(failureOf<exception::IllegalEntityStateException>(m_groups.deleteConsumerGroupById(m_cluster, group)),
            QStringLiteral("The group is not empty"));

        // Lag after more records; the group in the list and among the topic's groups.
        produce(topic, 2, 1, base + 5000, 0);
        const auto page = await(m_groups.getConsumerGroupsPage(m_cluster, 1, std::numeric_limits<qint32>::max(),
            model::ConsumerGroupOrderingDTO::NAME, model::SortOrderDTO::ASC));
        QCOMPARE(page.totalPages, 1);
        std::optional<model::InternalConsumerGroup> listed;
        QStringList ids;
        for (const auto& g : page.consumerGroups) {
            ids << g.getGroupId();
            if (g.getGroupId() == group)
                listed = g;
        }
        QVERIFY(listed);
        QCOMPARE(listed->getConsumerLag(), std::optional<std::int64_t>(2));
        QStringList sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(ids, sorted);
        const auto forTopic = await(m_groups.getConsumerGroupsForTopic(m_cluster, topic));
        QCOMPARE(forTopic.size(), 1);
        QCOMPARE(forTopic.first().getGroupId(), group);
        QCOMPARE(forTopic.first().getConsumerLag(), std::optional<std::int64_t>(2));
        QCOMPARE(forTopic.first().getMembers(), 1);

        // The consumer leaves: the group is empty and its offsets may move.
        rd_kafka_consumer_close(consumer.get());
        consumer.reset();
        auto committed = [&] { return await(m_groups.getConsumerGroupDetail(m_cluster, group))->getOffsets(); };
        auto at = [&](qint64 first, qint64 second) {
            return QMap<kafka::TopicPartition, std::int64_t> { { { topic, 0 }, first }, { { topic, 1 }, second } };
        };
        for (int i = 0; i < 40; ++i) {
            if (await(m_groups.getConsumerGroupDetail(m_cluster, group))->getState()
                == kafka::ConsumerGroupState::EMPTY)
                break;
            QTest::qWait(250);
        }
        await(m_resets.resetToEarliest(m_cluster, group, topic, std::nullopt));
        QCOMPARE(committed(), at(0, 0));
        await(m_resets.resetToLatest(m_cluster, group, topic, QList<int> { 1 }));
        QCOMPARE(committed(), at(0, 6));
        // 2500 lies inside partition 0 and after every record of partition 1 but the last two (5000).
        await(m_resets.resetToTimestamp(m_cluster, group, topic, std::nullopt, base + 2500));
        QCOMPARE(committed(), at(2, 4));
        await(m_resets.resetToTimestamp(m_cluster, group, topic, std::nullopt, base + 99999));
        QCOMPARE(committed(), at(3, 6));
        await(m_resets.resetToOffsets(m_cluster, group, topic, { { 0, 1 }, { 1, 999 } }));
        QCOMPARE(committed(), at(1, 6));
        await(m_resets.resetToOffsets(m_cluster, group, topic, { { 0, 0 }, { 1, 6 } })); // both bounds kept
        QCOMPARE(committed(), at(0, 6));

        // Selections of nothing, unknown partitions, topics and groups.
        QCOMPARE(
            failureOf<exception::ValidationException>(m_resets.resetToEarliest(m_cluster, group, topic, QList<int> {})),
            QStringLiteral("No partitions selected: choose at least one partition of topic '%1'").arg(topic));
        QCOMPARE(failureOf<exception::ValidationException>(m_resets.resetToOffsets(m_cluster, group, topic, {})),
            QStringLiteral("No partitions selected: choose at least one partition of topic '%1'").arg(topic));
        QCOMPARE(failureOf<exception::ValidationException>(
                     m_resets.resetToOffsets(m_cluster, group, topic, { { 0, 1 }, { 7, 1 } })),
            QStringLiteral("Topic '%1' has no partition 7").arg(topic));
        QCOMPARE(failureOf<exception::ValidationException>(
                     m_resets.resetToLatest(m_cluster, group, topic, QList<int> { 5 })),
            QStringLiteral("Topic '%1' has no partition 5").arg(topic));
        QCOMPARE(failureOf<exception::TopicNotFoundException>(
                     m_resets.resetToLatest(m_cluster, group, "orvanta-missing-topic", std::nullopt)),
            QStringLiteral("Topic 'orvanta-missing-topic' not found"));
        QCOMPARE(committed(), at(0, 6)); // nothing of the refused resets was committed
        QCOMPARE(failureOf<exception::NotFoundException>(
                     m_resets.resetToEarliest(m_cluster, group.toUpper(), topic, std::nullopt)),
            QStringLiteral("Consumer group not found"));

        // Deletion.
        await(m_groups.deleteConsumerGroupById(m_cluster, group));
        QCOMPARE(failureOf<exception::NotFoundException>(m_groups.deleteConsumerGroupById(m_cluster, group)),
            QStringLiteral("The group id does not exist"));
        await(m_topics.deleteTopic(m_cluster, topic));
    }

    void messageConsumer()
    {
        auto consumer = m_groups.createConsumer(m_cluster);
        QVERIFY(consumer);
    }

private:
    // count records into one partition (or spread when partition is -1) at
    // timestamps start, start+step, ...
    void produce(const QString& topic, int count, int partition = -1, qint64 start = 0, qint64 step = 0)
    {
        QList<orvanta::tests::TestRecord> records;
        for (int i = 0; i < count; ++i)
            records.append({ partition >= 0 ? partition : RD_KAFKA_PARTITION_UA, std::nullopt, QByteArray::number(i),
                start > 0 ? start + i * step : 0 });
        QVERIFY(orvanta::tests::produce(kit("KAFKA_PLAINTEXT"), topic, records));
    }
};

QTEST_GUILESS_MAIN(tst_TopicAndGroupServices)
#include "tst_TopicAndGroupServices.moc"
