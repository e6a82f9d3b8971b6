#include "MessageTestKit.h"

#include "pt/emitter/EnhancedConsumer.h"

#include <QtTest/QTest>

using namespace orvanta::pt::emitter;
using namespace orvanta::pt;
using namespace orvanta::tests::messages;

namespace {

std::unique_ptr<EnhancedConsumer> consumerFor(const QString& bootstrap)
{
    return std::make_unique<EnhancedConsumer>(
        orvanta::logic::kafka::admin::KafkaClientConfig::fromJavaProperties(
            {{QStringLiteral("bootstrap.servers"), bootstrap},
             {QStringLiteral("client.id"), QStringLiteral("orvanta-ui-consumer-test")}}),
        PollingThrottler::noop());
}

// Polls until the partition's position reaches `until` or the attempts run out.
QList<serdes::ConsumedRecord> pollUntil(EnhancedConsumer& consumer, const TopicPartition& partition, qint64 until,
                                int attempts = 20)
{
    QList<serdes::ConsumedRecord> records;
    for (int i = 0; i < attempts && consumer.position(partition) < until; ++i)
        records += consumer.pollEnhanced(std::chrono::milliseconds(1000)).records();
    return records;
}

} // namespace

class tst_MessagePolling : public QObject
{
    Q_OBJECT

private:
    QString m_bootstrap;

private Q_SLOTS:
    void initTestCase()
    {
        KIT_VALUE(bootstrap, "KAFKA_PLAINTEXT");
        m_bootstrap = bootstrap;
    }

    // Offsets and partitions as our consumer reads them, against librdkafka's
    // own watermark query and records written by kcat.
    void consumerOffsetsAndPartitions()
    {
        const QString topic = uniqueTopic(QStringLiteral("consumer-offsets"));
        QVERIFY(createTopic(m_bootstrap, topic, 3));
        QStringList lines;
        for (int i = 0; i < 10; ++i)
            lines << QStringLiteral("k%1|v%1").arg(i);
        QVERIFY(kcatProduce(m_bootstrap, topic, 0, lines, {QStringLiteral("h1=x"), QStringLiteral("hé=")}));

        auto consumer = consumerFor(m_bootstrap);
        const QList<TopicPartition> partitions = consumer->partitionsFor(topic);
        QCOMPARE(partitions.size(), 3);
        const TopicPartition p0{topic, 0};
        const TopicPartition p1{topic, 1};

        const auto begin = consumer->beginningOffsets(partitions);
        const auto end = consumer->endOffsets(partitions);
        QCOMPARE(begin.value(p0), 0);
        QCOMPARE(end.value(p0), watermarks(m_bootstrap, topic, 0).second);
        QCOMPARE(end.value(p0), 10);
        QCOMPARE(end.value(p1), 0);

        const auto times = consumer->offsetsForTimes({{p0, 0}, {p1, 0}});
        QCOMPARE(times.value(p0), std::optional<std::int64_t>(0));
        QVERIFY(!times.value(p1).has_value());
        QVERIFY(consumer->offsetsForTimes({}).isEmpty());

        consumer->assign({{p0, 3}, {p1, 0}});
        QCOMPARE(consumer->position(p0), 3);
        const QList<serdes::ConsumedRecord> records = pollUntil(*consumer, p0, 10);
        QCOMPARE(records.size(), 7);
        QCOMPARE(records.first().offset, 3);
        QCOMPARE(records.first().key, std::optional<QByteArray>("k3"));
        QCOMPARE(records.first().value, std::optional<QByteArray>("v3"));
        QCOMPARE(records.first().headers.size(), 2);
        QCOMPARE(records.first().headers.at(0).key, QStringLiteral("h1"));
        QCOMPARE(records.first().headers.at(1).key, QStringLiteral("hé"));
        QCOMPARE(consumer->position(p0), 10);
        QCOMPARE(consumer->position(p1), 0);
        consumer->close();
        QVERIFY(consumer->isClosed());
    }

    void unknownTopicIsNotCreated()
    {
        const QString topic = uniqueTopic(QStringLiteral("never-created"));
        auto consumer = consumerFor(m_bootstrap);
        QVERIFY(consumer->partitionsFor(topic).isEmpty());
        QThread::msleep(500);
        QVERIFY(consumer->partitionsFor(topic).isEmpty());
    }

    // The position moves past the commit marker at the end of a transactional
    // partition, and aborted records are shown.
    void positionPassesTransactionMarkers()
    {
        const QString topic = uniqueTopic(QStringLiteral("consumer-tx"));
        QVERIFY(createTopic(m_bootstrap, topic, 1));
        QVERIFY(produce(m_bootstrap, topic, {{0, "a", "1"}, {0, "b", "2"}}, true));
        QVERIFY(produce(m_bootstrap, topic, {{0, "c", "3"}}, false));
        const TopicPartition p0{topic, 0};
        auto consumer = consumerFor(m_bootstrap);
        const qint64 end = consumer->endOffsets({p0}).value(p0);
        QCOMPARE(end, 5); // two records, marker, one aborted record, marker
        consumer->assign({{p0, 0}});
        const QList<serdes::ConsumedRecord> records = pollUntil(*consumer, p0, end, 10);
        QCOMPARE(consumer->position(p0), end);
        QCOMPARE(records.size(), 3);
        QCOMPARE(records.at(2).key, std::optional<QByteArray>("c"));
    }

    void assignOfTwoTopicsFailsButStays()
    {
        auto consumer = consumerFor(m_bootstrap);
        const TopicPartition a{QStringLiteral("a-topic"), 0};
        const TopicPartition b{QStringLiteral("b-topic"), 0};
        QVERIFY_THROWS_EXCEPTION(std::logic_error, consumer->assign({{a, 0}, {b, 0}}));
        QCOMPARE(consumer->assignment().size(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_MessagePolling)
#include "tst_MessagePolling.moc"
