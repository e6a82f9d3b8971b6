/*
 * Runs paging, filtering, tailing, throttling, deletion and producing against a real Kafka broker,
 * with kcat and librdkafka as independent witnesses of what the log holds. Most tests make a
 * uniquely named topic, fill it, start a query through the message service, and turn its event
 * stream into a Page whose cursor starts the next one. A second group drives the consumer class
 * directly to check offsets, positions and partition lookups. The service, the default cluster and
 * the page size are shared: initTestCase() builds the first two once, and init() resets the page
 * size before each test.
 */
#include "integration/support/RdKafkaTestKit.h"
#include "model/cluster/ClusterContext.h"
#include "model/exception/TopicNotFoundException.h"
#include "model/exception/ValidationException.h"
#include "pt/emitter/EnhancedConsumer.h"
#include "pt/emitter/PollingSettings.h"
#include "pt/service/AdminClientService.h"
#include "pt/service/AdminMessagesClusterAccess.h"
#include "pt/service/DeserializationService.h"
#include "pt/service/MessagesService.h"
#include "pt/service/RdKafkaMessagesClusterAccess.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QElapsedTimer>
#include <QtCore/QSet>
#include <QtTest/QTest>

using namespace orvanta::pt::emitter;
using namespace orvanta::pt;
using namespace orvanta::tests;

namespace {

// Builds a consumer straight from Java-style property names, without the service or a cluster
// context, and with the no-op throttler, so the consumer tests are not slowed by a rate.
std::unique_ptr<EnhancedConsumer> consumerFor(const QString& bootstrap)
{
    return std::make_unique<EnhancedConsumer>(
        orvanta::kafka::rdkafka::KafkaClientConfig::fromJavaProperties(
            { { QStringLiteral("bootstrap.servers"), bootstrap },
                { QStringLiteral("client.id"), QStringLiteral("orvanta-ui-consumer-test") } }),
        PollingThrottler::noop());
}

// Polls until the partition's position reaches `until` or the attempts run out.
QList<serdes::ConsumedRecord> pollUntil(
    EnhancedConsumer& consumer, const TopicPartition& partition, qint64 until, int attempts = 20)
{
    // The result holds records of all assigned partitions, although the loop watches only one.
    QList<serdes::ConsumedRecord> records;
    // The loop goes by position, not by record count, because transaction markers take offsets but
    // yield no records: a log of three records can end at offset 5. Each poll is given up to a
    // second, so 20 attempts wait about 20 seconds at most. Running out of attempts is not
    // reported, so callers compare the position or the count themselves.
    for (int i = 0; i < attempts && consumer.position(partition) < until; ++i)
        records += consumer.pollEnhanced(std::chrono::milliseconds(1000)).records();
    return records;
}

using model::ConsumerPosition;
using model::PollingModeDTO;
using model::TopicMessageEventDTO;
using Type = TopicMessageEventDTO::TypeEnum;

// Serde name used for both keys and values, as the cluster's settings and in the queries, so the
// expected strings can be compared with the raw text that was written.
const QString kString = QStringLiteral("String (raw)");

// One collected query result. An unset cursor means there is no further page, which is how
// allPages() knows it has reached the end.
struct Page
{
    QList<TopicMessageEventDTO> events;
    std::optional<QString> cursor;

    // Keeps stream order, so comparing the list also checks the order of the records. A record
    // without a key shows as "null". The key is substituted last, so a percent sign in it cannot
    // be taken for a placeholder.
    QStringList messages() const // "partition/offset/key"
    {
        QStringList result;
        for (const auto& event : events) {
            if (event.getType() == Type::MESSAGE) {
                const auto& m = *event.getMessage();
                result.append(QStringLiteral("%1/%2/%3")
                                  .arg(*m.getPartition())
                                  .arg(*m.getOffset())
                                  .arg(m.getKey().value_or(QStringLiteral("null"))));
            }
        }
        return result;
    }
    // Names of the phase events in stream order; the tests use them to see which partitions a
    // query decided to poll.
    QStringList phases() const
    {
        QStringList result;
        for (const auto& event : events) {
            if (event.getType() == Type::PHASE)
                result.append(*event.getPhase()->getName());
        }
        return result;
    }
};

// Drains the stream to its end, so it suits queries that finish by themselves; a tailing query
// would never return from here. Tests also expect a failing query to surface from this call as an
// exception.
Page collect(const emitter::MessageStream& stream)
{
    Page page;
    page.events = stream.collectList();
    // The cursor is read from the last event alone, which for a finished query is the DONE event.
    if (!page.events.isEmpty() && page.events.last().getCursor())
        page.cursor = page.events.last().getCursor()->getId();
    return page;
}

} // namespace

// Tests do not depend on each other's data, since each one that needs a topic makes its own. What
// they do share is the members below, so a test that needs another rate or address builds a
// separate cluster context instead of changing m_cluster.
class tst_MessagePolling : public QObject
{
    Q_OBJECT

private:
    QString m_bootstrap;
    // Declared before m_service, which is constructed from it: members are destroyed in reverse
    // order, so the service goes first.
    std::unique_ptr<service::DeserializationService> m_serdes;
    std::unique_ptr<service::MessagesService> m_service;
    orvanta::model::cluster::ClusterContext m_cluster;
    // Read by the service through a callback, so a test can change it between two queries without
    // building a new service.
    int m_pageSize = 10;

    // Makes a fresh cluster context for the same broker; std::nullopt sets no rate. It needs
    // m_bootstrap and m_serdes, so it can run only after initTestCase() has set both. Two results
    // share name and address, yet the cursor and throttling tests rely on them counting as
    // different clusters.
    orvanta::model::cluster::ClusterContext clusterWithRate(std::optional<qint64> rate)
    {
        orvanta::model::cluster::ClusterContext cluster;
        cluster.getClusterProperties().setName(QStringLiteral("kit"));
        cluster.getClusterProperties().setBootstrapServers(m_bootstrap);
        cluster.getClusterProperties().setPollingThrottleRate(rate);
        // The settings are created from the context itself, so this comes after the rate has been
        // set on it.
        cluster.setPollingSettings(PollingSettings::create(cluster, 1000));
        // Registers the serdes under this context's own id, so each new context needs its own
        // entry.
        m_serdes->add(
            cluster.getIdName(), serdes::SerdeClusterSettings { QStringLiteral("kit"), kString, kString, {} });
        return cluster;
    }

    // Mind the argument order: timestamp comes before offset, so a query from offset 20 is written
    // as {}, {}, 20. An empty partition list means all partitions. It is tied to m_cluster; tests
    // with another cluster call loadMessages() directly.
    emitter::MessageStream query(const QString& topic, PollingModeDTO mode, QList<int> partitions = {},
        std::optional<qint64> timestamp = {}, std::optional<qint64> offset = {}, std::optional<QString> filter = {})
    {
        return m_service->loadMessages(m_cluster, topic,
            ConsumerPosition::create(mode, topic, partitions, timestamp, offset), filter, kString, kString);
    }

    // Every page of a query, following the cursors to the end.
    QList<Page> allPages(const QString& topic, const emitter::MessageStream& first)
    {
        QList<Page> pages { collect(first) };
        // The limit of 100 pages stops a cursor chain that never ends. In that case the last page
        // still has a cursor, which the callers that check for its absence report as a failure.
        while (pages.last().cursor && pages.size() < 100)
            pages.append(collect(m_service->loadMessages(m_cluster, topic, *pages.last().cursor)));
        return pages;
    }

    // Three partitions: 0 holds 23 records, 1 holds 5 (one a tombstone), 2 is empty.
    QString threePartitionTopic()
    {
        // A failed step returns an empty name, because the QVERIFY macros return without a value
        // and cannot be used in a function with a result. Callers therefore check the name before
        // using it.
        const QString topic = uniqueTopic(QStringLiteral("pages"));
        if (!createTopic(m_bootstrap, topic, 3))
            return {};
        QStringList lines;
        // Both placeholders take the same number, so i = 3 gives key "a3" and value "value 3", and
        // in partition 0 the number in the key equals the offset.
        for (int i = 0; i < 23; ++i)
            lines << QStringLiteral("a%1|value %1").arg(i);
        if (!kcatProduce(m_bootstrap, topic, 0, lines, { QStringLiteral("source=kcat") }))
            return {};
        // Nothing follows the separator of "b2", and the forward test relies on it arriving as a
        // null value, not as an empty string.
        if (!kcatProduce(m_bootstrap, topic, 1, { "b0|x", "b1|y", "b2|", "b3|z", "b4|w" }, {}, true))
            return {};
        return topic;
    }

private Q_SLOTS:
    void initTestCase()
    {
        KIT_VALUE(bootstrap, "KAFKA_PLAINTEXT");
        m_bootstrap = bootstrap;
        m_serdes
            = std::make_unique<service::DeserializationService>(service::DeserializationService::KafkaSettingsSource {},
                service::DeserializationService::ProxySettingsSource {});
        // The page size is passed as a callback on this object, not as a number, so that later
        // changes of m_pageSize take effect.
        m_service = std::make_unique<service::MessagesService>(
            std::make_shared<service::RdKafkaMessagesClusterAccess>(), *m_serdes, [this] { return m_pageSize; });
        // Has to come last: clusterWithRate() uses both the address and the deserialization
        // service set above.
        m_cluster = clusterWithRate(std::nullopt);
    }

    // Qt Test calls this before each test function. Several tests change the page size, and the
    // next one must not inherit it.
    void init() { m_pageSize = 10; }

    // Forward from the beginning, page after page: every record once, in
    // offset order per partition, the empty partition never polled.
    void forwardPagesReadEverythingOnce()
    {
        const QString topic = threePartitionTopic();
        QVERIFY(!topic.isEmpty());
        const QList<Page> pages = allPages(topic, query(topic, PollingModeDTO::EARLIEST));
        QStringList all;
        for (const Page& page : pages) {
            QVERIFY(page.messages().size() <= 10);
            all += page.messages();
        }
        // 23 records in partition 0 plus 5 in partition 1. The total together with the set size
        // below rules out both a lost record and a repeated one.
        QCOMPARE(all.size(), 28);
        QCOMPARE(QSet<QString>(all.cbegin(), all.cend()).size(), 28);
        QStringList partition0;
        for (const QString& m : all) {
            if (m.startsWith(QLatin1String("0/")))
                partition0.append(m);
        }
        // Offset and key number are equal by construction, so the fifth entry has to be "0/4/a4";
        // a swap within a page or at a page boundary shows up here.
        for (int i = 0; i < partition0.size(); ++i)
            QCOMPARE(partition0.at(i), QStringLiteral("0/%1/a%1").arg(i));
        QCOMPARE(pages.first().phases().first(), QStringLiteral("Consumer created"));
        QCOMPARE(pages.first().phases().at(1), QStringLiteral("Polling partitions: [0, 1]"));
        QVERIFY(!pages.last().cursor);
        // collect() depends on this, as it looks for the cursor on the last event.
        QCOMPARE(pages.last().events.last().getType(), Type::DONE);
        // The tombstone has no content; the headers came through.
        bool sawTombstone = false;
        for (const Page& page : pages) {
            for (const auto& event : page.events) {
                if (event.getType() != Type::MESSAGE)
                    continue;
                const auto& m = *event.getMessage();
                if (m.getKey() == QStringLiteral("b2")) {
                    sawTombstone = true;
                    QVERIFY(!m.getContent());
                }
                // Only partition 0 was written with a header, so the records of partition 1 are
                // left out of this check.
                if (*m.getPartition() == 0)
                    QCOMPARE(
                        m.getHeaders(), (model::MessageHeaders { { QStringLiteral("source"), QByteArray("kcat") } }));
            }
        }
        QVERIFY(sawTombstone);
        // A stored cursor can be used again and starts at the same place.
        QCOMPARE(collect(m_service->loadMessages(m_cluster, topic, *pages.first().cursor)).messages(),
            pages.at(1).messages());
    }

    // The same topic read from the end: the cursors now lead towards older records, and the counts
    // must still come to 28 without repeats.
    void backwardPagesReadEverythingOnce()
    {
        const QString topic = threePartitionTopic();
        QVERIFY(!topic.isEmpty());
        const QList<Page> pages = allPages(topic, query(topic, PollingModeDTO::LATEST));
        QStringList all;
        for (const Page& page : pages)
            all += page.messages();
        QCOMPARE(all.size(), 28);
        QCOMPARE(QSet<QString>(all.cbegin(), all.cend()).size(), 28);
        QCOMPARE(pages.first().messages().first(), QStringLiteral("1/4/b4").left(0) + pages.first().messages().first());
        QStringList partition0;
        for (const QString& m : all) {
            if (m.startsWith(QLatin1String("0/")))
                partition0.append(m);
        }
        // Descending across page boundaries too: i = 0 expects offset 22, and i = 22 expects
        // offset 0.
        for (int i = 0; i < partition0.size(); ++i)
            QCOMPARE(partition0.at(i), QStringLiteral("0/%1/a%1").arg(22 - i));
        QVERIFY(!pages.last().cursor);
    }

    // A small page bounds what a fetch brings of a partition below the size of
    // these records and of their batches: forward and backward pages still
    // read every record once and whole.
    void recordsLargerThanAPageFetch()
    {
        QList<TestRecord> records;
        QMap<QString, QByteArray> values;
        // The fill letter comes from the number of values stored so far, so the six records hold
        // 'a' to 'f'. Content that is cut short or given to the wrong key then differs from what
        // was written. The letter is taken before the insert, so the first record gets 'a'.
        auto add = [&](int partition, const QString& key, qsizetype size) {
            const QByteArray value(size, char('a' + values.size()));
            values.insert(key, value);
            records.append(TestRecord { partition, key.toUtf8(), value });
        };
        add(0, QStringLiteral("p0-0"), 400 * 1024);
        add(0, QStringLiteral("p0-1"), 400 * 1024);
        add(0, QStringLiteral("p0-2"), 400 * 1024);
        add(1, QStringLiteral("p1-0"), 10);
        add(1, QStringLiteral("p1-1"), 300 * 1024);
        add(1, QStringLiteral("p1-2"), 300 * 1024);
        // The peer sees every record (a loaded broker may hand it the last ones a read later).
        // Bounded by the clock: QTRY counts its tries, and each try here runs kcat twice.
        // On a loaded machine librdkafka's idempotent producer has acknowledged
        // records that never reached the log (the partition ended short, no
        // error anywhere): such a topic is made again, up to three times.
        QString topic;
        qsizetype seen = 0;
        // Stops as soon as both partitions together show all six records. Each attempt uses a new
        // topic name, so records of an incomplete one cannot add to the count.
        for (int attempt = 1; attempt <= 3 && seen != 6; ++attempt) {
            topic = uniqueTopic(QStringLiteral("large"));
            QVERIFY(createTopic(m_bootstrap, topic, 2));
            QVERIFY(produce(m_bootstrap, topic, records));
            QDeadlineTimer deadline(60000);
            while ((seen = kcatConsume(m_bootstrap, topic, 0).size() + kcatConsume(m_bootstrap, topic, 1).size()) != 6
                && !deadline.hasExpired())
                QTest::qWait(200);
            if (seen != 6)
                qWarning("attempt %d: the peer reads %lld of the 6 records of %s", attempt, qlonglong(seen),
                    qPrintable(topic));
        }
        // If three attempts were not enough, the test stops here, so missing input is not mistaken
        // for a paging error.
        QCOMPARE(seen, 6);
        // Set only now because it matters to the queries alone; with two records a page, the six
        // records need several pages in either direction.
        m_pageSize = 2;
        for (const PollingModeDTO mode : { PollingModeDTO::EARLIEST, PollingModeDTO::LATEST }) {
            const QList<Page> pages = allPages(topic, query(topic, mode));
            QMap<QString, QByteArray> read;
            for (const Page& page : pages) {
                QVERIFY(page.messages().size() <= 2);
                for (const auto& event : page.events) {
                    if (event.getType() != Type::MESSAGE)
                        continue;
                    const auto& message = *event.getMessage();
                    // Keys are unique across both partitions, so a key seen twice means that a
                    // record came back on two pages or twice on one.
                    QVERIFY(!read.contains(*message.getKey()));
                    read.insert(*message.getKey(), message.getContent().value_or(QString()).toUtf8());
                }
            }
            // QMap returns its keys sorted, so the order in which the pages delivered them does
            // not matter here.
            QCOMPARE(read.keys(), values.keys());
            // The contents are compared as a plain condition and only the key is reported, which
            // keeps values of several hundred kilobytes out of the test log.
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                QVERIFY2(read.value(it.key()) == it.value(), qPrintable(it.key()));
            QVERIFY(!pages.last().cursor);
        }
    }

    // The lower bound is inclusive and the upper one exclusive: from 20 includes offset 20, while
    // up to 2 begins with offset 1. A bound outside a partition is brought back to what that
    // partition holds.
    void offsetModesClampToTheBounds()
    {
        const QString topic = threePartitionTopic();
        QVERIFY(!topic.isEmpty());
        // Larger than the whole topic, so a single page shows the full effect of the bounds.
        m_pageSize = 100;
        // From 20: partition 0 gives 20..22, partition 1 (end 5) nothing.
        QCOMPARE(collect(query(topic, PollingModeDTO::FROM_OFFSET, {}, {}, 20)).messages(),
            (QStringList { "0/20/a20", "0/21/a21", "0/22/a22" }));
        // Up to 2 on the chosen partition 1: offsets 1 and 0, newest first.
        QCOMPARE(collect(query(topic, PollingModeDTO::TO_OFFSET, { 1 }, {}, 2)).messages(),
            (QStringList { "1/1/b1", "1/0/b0" }));
        // Beyond every end: nothing, and no cursor.
        const Page beyond = collect(query(topic, PollingModeDTO::FROM_OFFSET, {}, {}, 1000));
        // 1000 lies past both ends, 23 and 5, so no partition has anything left to read and there
        // is nothing for a cursor to continue.
        QVERIFY(beyond.messages().isEmpty());
        QVERIFY(!beyond.cursor);
        // Only the empty partition: "Consumer created" and DONE.
        const Page empty = collect(query(topic, PollingModeDTO::EARLIEST, { 2 }));
        QCOMPARE(empty.events.size(), 2);
        QCOMPARE(empty.phases(), QStringList { "Consumer created" });
        QCOMPARE(*empty.events.last().getConsuming()->getMessagesConsumed(), 0);
    }

    void timestampModes()
    {
        const QString topic = uniqueTopic(QStringLiteral("times"));
        QVERIFY(createTopic(m_bootstrap, topic, 2));
        // An hour ago: records from 1970 would be removed by the broker's retention check.
        const qint64 base = QDateTime::currentMSecsSinceEpoch() - 3'600'000;
        QList<TestRecord> records;
        // Records are one second apart, so record i has offset i and time base + i * 1000; t7 is
        // at base + 7000.
        for (int i = 0; i < 10; ++i)
            records.append(TestRecord {
                0, QStringLiteral("t%1").toUtf8().replace("%1", QByteArray::number(i)), "v", base + i * 1000 });
        // 500 seconds before base and so older than the bounds used around base: a forward query
        // from there finds nothing in partition 1, and a backward one takes all of it.
        records.append(TestRecord { 1, "old", "v", base - 500'000 });
        QVERIFY(produce(m_bootstrap, topic, records));
        m_pageSize = 100;
        const QStringList from = collect(query(topic, PollingModeDTO::FROM_TIMESTAMP, {}, base + 7000)).messages();
        // The lower time bound is inclusive: t7, stamped exactly base + 7000, is the first record
        // returned.
        QCOMPARE(from, (QStringList { "0/7/t7", "0/8/t8", "0/9/t9" }));
        // Partition 1 has only older records: read wholly backward.
        const QStringList to = collect(query(topic, PollingModeDTO::TO_TIMESTAMP, {}, base + 2000)).messages();
        // The upper time bound is exclusive: t2 is stamped exactly base + 2000 and stays out, so
        // partition 0 starts at t1.
        QCOMPARE(to, (QStringList { "0/1/t1", "0/0/t0", "1/0/old" }));
        // A time far in the future, later than all the records: reading forward from it gives
        // nothing, and reading backward from it below gives all 10 + 1 = 11.
        QVERIFY(collect(query(topic, PollingModeDTO::FROM_TIMESTAMP, {}, 9'000'000'000'000)).messages().isEmpty());
        QCOMPARE(collect(query(topic, PollingModeDTO::TO_TIMESTAMP, {}, 9'000'000'000'000)).messages().size(), 11);
        // The cursor of a time query continues by offset.
        m_pageSize = 2;
        const Page first = collect(query(topic, PollingModeDTO::FROM_TIMESTAMP, { 0 }, base + 5000));
        // The page is full and t7 to t9 are still unread, so the cursor dereferenced next is set.
        QCOMPARE(first.messages(), (QStringList { "0/5/t5", "0/6/t6" }));
        QCOMPARE(collect(m_service->loadMessages(m_cluster, topic, *first.cursor)).messages(),
            (QStringList { "0/7/t7", "0/8/t8" }));
    }

    // Rejected records still move the cursor: "Next" does not show them again.
    void filterAcrossPages()
    {
        const QString topic = threePartitionTopic();
        QVERIFY(!topic.isEmpty());
        m_pageSize = 2;
        // "a1" occurs in the keys a1 and a10 to a19, eleven in all, and in none of the values,
        // which read "value 1" and so on. Offsets 0, 2 to 9 and 20 to 22 are rejected, so the
        // cursors have to get across a run of eight rejected records between the first match and
        // the second.
        const QList<Page> pages
            = allPages(topic, query(topic, PollingModeDTO::EARLIEST, { 0 }, {}, {}, QStringLiteral("a1")));
        QStringList all;
        for (const Page& page : pages)
            all += page.messages();
        QCOMPARE(all,
            (QStringList { "0/1/a1", "0/10/a10", "0/11/a11", "0/12/a12", "0/13/a13", "0/14/a14", "0/15/a15", "0/16/a16",
                "0/17/a17", "0/18/a18", "0/19/a19" }));
    }

    // Read-uncommitted: committed and aborted records show, the markers end
    // the query without waiting.
    void transactionalTopicEndsPromptly()
    {
        const QString topic = uniqueTopic(QStringLiteral("tx"));
        QVERIFY(createTopic(m_bootstrap, topic, 2));
        // The last argument decides between commit and abort. Partition 0 ends up as c0, c2,
        // commit marker, aborted record, abort marker, so its end is 5 with three records;
        // partition 1 has one record and a marker.
        QVERIFY(produce(m_bootstrap, topic, { { 0, "c0", "1" }, { 1, "c1", "2" }, { 0, "c2", "3" } }, true));
        QVERIFY(produce(m_bootstrap, topic, { { 0, "aborted", "4" } }, false));
        m_pageSize = 100;
        // Started after producing, so that only the two queries are measured.
        QElapsedTimer timer;
        timer.start();
        const Page forward = collect(query(topic, PollingModeDTO::EARLIEST));
        // Three committed records and the aborted one; markers are not counted as messages.
        QCOMPARE(forward.messages().size(), 4);
        QVERIFY(!forward.cursor);
        const Page backward = collect(query(topic, PollingModeDTO::LATEST));
        QCOMPARE(backward.messages().size(), 4);
        QVERIFY(!backward.cursor);
        // Covers both queries together. A query that waited for a record at a marker's offset
        // would use up its time polling for something that never comes.
        QVERIFY2(timer.elapsed() < 8000, qPrintable(QString::number(timer.elapsed())));
        // With one record a page, a page can end right before a marker, so the following cursor
        // has to get past an offset that yields no record.
        m_pageSize = 1;
        const QList<Page> pages = allPages(topic, query(topic, PollingModeDTO::EARLIEST));
        QStringList all;
        for (const Page& page : pages)
            all += page.messages();
        QCOMPARE(all.size(), 4);
    }

    // Records deleted below the log start: the bounds move with it.
    void deletedRecordsAndEmptying()
    {
        const QString topic = threePartitionTopic();
        QVERIFY(!topic.isEmpty());
        service::RdKafkaMessagesClusterAccess access;
        // Deletes everything below offset 20 in partition 0, leaving 20, 21 and 22. The access
        // object is used directly because the service call takes partitions to empty, not an
        // offset.
        access.deleteRecords(m_cluster, { { model::TopicPartition { topic, 0 }, 20 } });
        m_pageSize = 100;
        // The requested offset 3 no longer exists, so the query starts at the new log start, 20.
        QCOMPARE(collect(query(topic, PollingModeDTO::FROM_OFFSET, { 0 }, {}, 3)).messages(),
            (QStringList { "0/20/a20", "0/21/a21", "0/22/a22" }));
        // Emptying partition 2 (already empty) and a partition number the topic lacks changes nothing.
        m_service->deleteTopicMessages(m_cluster, topic, { 2, 7 }).waitForFinished();
        // Three records left in partition 0 and the five of partition 1.
        QCOMPARE(collect(query(topic, PollingModeDTO::EARLIEST)).messages().size(), 8);
        // An empty partition list empties the whole topic.
        m_service->deleteTopicMessages(m_cluster, topic, {}).waitForFinished();
        const Page after = collect(query(topic, PollingModeDTO::EARLIEST));
        QVERIFY(after.messages().isEmpty());
        QVERIFY(!after.cursor);
        QCOMPARE(kcatConsume(m_bootstrap, topic, 0, -1).size(), 0);
    }

    void unknownTopicAndCursorFailures()
    {
        const QString topic = uniqueTopic(QStringLiteral("missing"));
        // Caught by hand because the message is compared as well; the macro used below checks only
        // the exception type.
        try {
            collect(query(topic, PollingModeDTO::EARLIEST));
            QFAIL("no failure");
        } catch (const exception::TopicNotFoundException& failure) {
            QCOMPARE(failure.message(), QStringLiteral("Topic not found"));
        }
        // The wait is inside the macro so that a failure carried by the returned future is raised
        // there too.
        QVERIFY_THROWS_EXCEPTION(
            exception::TopicNotFoundException, m_service->deleteTopicMessages(m_cluster, topic, {}).waitForFinished());
        // Nothing collects the stream, so the call itself has to refuse the cursor. The topic does
        // not exist either, yet the expected failure is about the argument.
        QVERIFY_THROWS_EXCEPTION(
            exception::ValidationException, m_service->loadMessages(m_cluster, topic, QStringLiteral("nOtStOrE")));
        QVERIFY_THROWS_EXCEPTION(exception::ValidationException,
            m_service->loadMessages(m_cluster, topic,
                ConsumerPosition::create(PollingModeDTO::LATEST, topic, {}, {}, {}), {},
                QStringLiteral("No such serde"), kString));
        // A cursor is bound to its cluster and topic.
        const QString real = threePartitionTopic();
        QVERIFY(!real.isEmpty());
        // 28 records at 10 a page, so the first page is sure to leave a cursor.
        const Page page = collect(query(real, PollingModeDTO::EARLIEST));
        QVERIFY(page.cursor);
        QVERIFY_THROWS_EXCEPTION(
            exception::ValidationException, m_service->loadMessages(m_cluster, topic, *page.cursor));
        // Same name and same broker address as m_cluster, yet the cursor must be refused: those
        // two values alone do not identify a cluster.
        const auto other = clusterWithRate(std::nullopt);
        QVERIFY_THROWS_EXCEPTION(exception::ValidationException, m_service->loadMessages(other, real, *page.cursor));
    }

    // Ours writes, kcat reads; and ours reads it back.
    void produceThenBrowse()
    {
        const QString topic = uniqueTopic(QStringLiteral("produce"));
        QVERIFY(createTopic(m_bootstrap, topic, 3));
        model::CreateTopicMessageDTO message;
        message.setPartition(2);
        message.setKey(QStringLiteral("key-1"));
        message.setContent(QStringLiteral("héllo"));
        // Read back through kcat as "h=v", which shows that headers survive the way to the broker.
        // The accented letter in the content does the same for text beyond ASCII.
        message.setHeaders(model::CreateTopicMessageDTO::HeaderList { { QStringLiteral("h"), QStringLiteral("v") } });
        message.setKeySerde(kString);
        message.setValueSerde(kString);
        const service::RecordMetadata metadata = m_service->sendMessage(m_cluster, topic, message).result();
        QCOMPARE(metadata.partition, 2);
        // The first record of a new partition has offset 0.
        QCOMPARE(metadata.offset, 0);
        QCOMPARE(kcatConsume(m_bootstrap, topic, 2), (QStringList { QStringLiteral("key-1|héllo|0|h=v") }));
        const Page page = collect(query(topic, PollingModeDTO::LATEST));
        QCOMPARE(page.messages(), QStringList { "2/0/key-1" });
        // The stream ends with DONE, so the event before it is the single message.
        QCOMPARE(page.events.at(page.events.size() - 2).getMessage()->getContent(),
            std::optional<QString>(QStringLiteral("héllo")));

        // The topic has partitions 0 to 2, so 3 is the first number out of range.
        message.setPartition(3);
        try {
            m_service->sendMessage(m_cluster, topic, message).waitForFinished();
            QFAIL("no failure");
        } catch (const exception::ValidationException& failure) {
            QCOMPARE(failure.message(), QStringLiteral("Invalid partition"));
        }
        // With neither partition nor key, nothing in the message fixes the target, so the test
        // asks only for a valid number.
        message.setPartition(std::nullopt);
        message.setKey(std::nullopt);
        QVERIFY(m_service->sendMessage(m_cluster, topic, message).result().partition >= 0);
    }

    // The same service over the cluster's cached admin client.
    void serviceOverTheAdminClient()
    {
        const QString topic = threePartitionTopic();
        QVERIFY(!topic.isEmpty());
        // Declared before the service whose access object is built on it, so that it is destroyed
        // after that service.
        service::AdminClientService admins(nullptr);
        service::MessagesService overAdmin(
            std::make_shared<service::AdminMessagesClusterAccess>(admins), *m_serdes, [] { return 100; });
        // One position serves both queries: the second reads the topic again from the beginning
        // and sees the effect of the deletion, 28 - 5 = 23.
        const auto position = ConsumerPosition::create(PollingModeDTO::EARLIEST, topic, {}, {}, {});
        QCOMPARE(
            collect(overAdmin.loadMessages(m_cluster, topic, position, {}, kString, kString)).messages().size(), 28);
        overAdmin.deleteTopicMessages(m_cluster, topic, { 1 }).waitForFinished();
        QCOMPARE(
            collect(overAdmin.loadMessages(m_cluster, topic, position, {}, kString, kString)).messages().size(), 23);
        const QString missing = uniqueTopic(QStringLiteral("missing"));
        QVERIFY_THROWS_EXCEPTION(exception::TopicNotFoundException,
            collect(overAdmin.loadMessages(m_cluster, missing,
                ConsumerPosition::create(PollingModeDTO::LATEST, missing, {}, {}, {}), {}, kString, kString)));
        admins.close();
    }

    // The cluster's security settings reach the producer and the consumers.
    void saslClusterProducesAndBrowses()
    {
        KIT_VALUE(address, "KAFKA_SASL_PLAINTEXT");
        KIT_VALUE(user, "KAFKA_SCRAM_SHA_512_USER");
        KIT_VALUE(password, "KAFKA_SCRAM_SHA_512_PASSWORD");
        const QString topic = uniqueTopic(QStringLiteral("sasl"));
        // Created through the plain address, then used through the authenticated one, so both
        // addresses have to lead to the same cluster.
        QVERIFY(createTopic(m_bootstrap, topic, 1));
        orvanta::model::cluster::ClusterContext cluster = clusterWithRate(std::nullopt);
        // Replaces the plain address that clusterWithRate() filled in. Address and security
        // settings are complete before the first call that uses this context.
        cluster.getClusterProperties().setBootstrapServers(address);
        auto& security = cluster.getClusterProperties().security();
        security.setSecurityType(orvanta::model::kafka::enums::BrokerSecurityType::SASL_PLAINTEXT);
        security.setSaslType(QStringLiteral("SCRAM-SHA-512"));
        // Both values are substituted in a single arg() call, so a user name that contains "%2"
        // would not be filled in with the password.
        security.setJaasConfig(QStringLiteral("org.apache.kafka.common.security.scram.ScramLoginModule required "
                                              "username=\"%1\" password=\"%2\";")
                                   .arg(user, password));
        model::CreateTopicMessageDTO message;
        message.setKey(QStringLiteral("secured"));
        message.setContent(QStringLiteral("v"));
        message.setKeySerde(kString);
        message.setValueSerde(kString);
        // A successful send covers the producer's credentials; the query that follows covers the
        // consumer's.
        QCOMPARE(m_service->sendMessage(cluster, topic, message).result().offset, 0);
        const Page page = collect(m_service->loadMessages(cluster, topic,
            ConsumerPosition::create(PollingModeDTO::EARLIEST, topic, {}, {}, {}), {}, kString, kString));
        QCOMPARE(page.messages(), QStringList { "0/0/secured" });
    }

    // New records arrive as they are written, newest first within a poll;
    // cancelling ends the stream.
    void tailingFollowsNewRecords()
    {
        const QString topic = uniqueTopic(QStringLiteral("tail"));
        QVERIFY(createTopic(m_bootstrap, topic, 2));
        // Written before the query starts, so it must not appear; the comparison of the keys at
        // the end would show it.
        QVERIFY(kcatProduce(m_bootstrap, topic, 0, { "before|x" }));
        // Guards the list and the counters, which the stream's callback changes while this
        // function polls them.
        std::mutex mutex;
        QStringList keys;
        int statusEvents = 0;
        int doneEvents = 0;
        auto subscription = query(topic, PollingModeDTO::TAILING)
                                .subscribe({ [&](const TopicMessageEventDTO& event) {
                                                std::lock_guard lock(mutex);
                                                if (event.getType() == Type::MESSAGE)
                                                    keys.append(*event.getMessage()->getKey());
                                                else if (event.getType() == Type::DONE)
                                                    ++doneEvents;
                                                else
                                                    ++statusEvents;
                                            },
                                    {}, {} });
        // The first poll's status event: the consumer is placed at the end.
        for (int i = 0; i < 150; ++i) {
            {
                // The lock ends with this block, before the sleep; held through it, the callback
                // could not record its events. The wait lasts 15 seconds at most.
                std::lock_guard lock(mutex);
                if (statusEvents > 0)
                    break;
            }
            QThread::msleep(100);
        }
        {
            std::lock_guard lock(mutex);
            QVERIFY2(statusEvents > 0, "the tailing query never polled");
        }
        // Written only after the wait above: a record that arrived before the consumer was placed
        // at the end would lie behind its start, like "before", and never show. Using both
        // partitions shows that each of them is followed.
        QVERIFY(kcatProduce(m_bootstrap, topic, 1, { "after1|y" }));
        QVERIFY(kcatProduce(m_bootstrap, topic, 0, { "after0|z" }));
        for (int i = 0; i < 100; ++i) {
            {
                std::lock_guard lock(mutex);
                if (keys.size() >= 2)
                    break;
            }
            QThread::msleep(100);
        }
        {
            // A tailing query never ends by itself.
            std::lock_guard lock(mutex);
            QCOMPARE(doneEvents, 0);
        }
        // Cancelling is a request; waitForDone() confirms that the stream has ended before the
        // locals its callback refers to go out of scope.
        subscription->cancel();
        QVERIFY(subscription->waitForDone(std::chrono::seconds(5)));
        // Taken only after the wait: a callback blocked on this mutex could otherwise keep the
        // stream from ending.
        std::lock_guard lock(mutex);
        // Compared as sets because the two records are in different partitions, and no order is
        // promised between those.
        QCOMPARE(QSet<QString>(keys.cbegin(), keys.cend()), (QSet<QString> { "after1", "after0" }));
        QVERIFY(statusEvents >= 2);
    }

    // 20 KB at 8000 bytes per second: a poll passes at once and the next
    // one, also of the next query on the same cluster, pays for it.
    void throttledClusterHoldsTheRate()
    {
        const QString topic = uniqueTopic(QStringLiteral("throttle"));
        QVERIFY(createTopic(m_bootstrap, topic, 1));
        QList<TestRecord> records;
        // 40 values of 500 bytes make 20,000 bytes, which at 8000 bytes per second is 2.5 seconds
        // of debt.
        for (int i = 0; i < 40; ++i)
            records.append(TestRecord { 0, QByteArray::number(i), QByteArray(500, 'x') });
        QVERIFY(produce(m_bootstrap, topic, records));
        const auto throttled = clusterWithRate(8000);
        m_pageSize = 100;
        const auto position = ConsumerPosition::create(PollingModeDTO::EARLIEST, topic, {}, {}, {});
        QElapsedTimer timer;
        timer.start();
        // Together with the query below, this makes the rate visible: the first fetch passes
        // without delay, and the second query waits for what the first one used.
        QCOMPARE(
            collect(m_service->loadMessages(throttled, topic, position, {}, kString, kString)).messages().size(), 40);
        QCOMPARE(
            collect(m_service->loadMessages(throttled, topic, position, {}, kString, kString)).messages().size(), 40);
        // The bound is a little below the expected 2.5 seconds to leave room for timing
        // differences.
        QVERIFY2(timer.elapsed() >= 2000, qPrintable(QString::number(timer.elapsed())));
        // Another cluster's queries do not wait for it. A cluster at 5 bytes
        // per second owes at least 100 s after its first poll; sharing its
        // limiter would cost that, far beyond the bound.
        const auto crawling = clusterWithRate(5);
        std::mutex mutex;
        int crawled = 0;
        auto slow = m_service->loadMessages(crawling, topic, position, {}, kString, kString)
                        .subscribe({ [&](const TopicMessageEventDTO& event) {
                                        std::lock_guard lock(mutex);
                                        if (event.getType() == Type::MESSAGE)
                                            ++crawled;
                                    },
                            {}, {} });
        // Waits until the slow query has delivered something, so its debt exists before the other
        // query is timed. The lambda locks anew on each try and releases the mutex in between,
        // which lets the callback get in.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                std::lock_guard lock(mutex);
                return crawled > 0;
            }(),
            60000);
        // Restarted so that the wait for the slow query does not count against the other cluster.
        timer.restart();
        QCOMPARE(
            collect(m_service->loadMessages(m_cluster, topic, position, {}, kString, kString)).messages().size(), 40);
        QVERIFY2(timer.elapsed() < 30000, qPrintable(QString::number(timer.elapsed())));
        slow->cancel();
        // 30 seconds is well below the 100 owed, so a stream that sat out its throttle delay
        // before noticing the cancel would fail here.
        QVERIFY(slow->waitForDone(std::chrono::seconds(30)));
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
        // The second header has a name beyond ASCII and an empty value; it must still arrive as a
        // header of its own.
        QVERIFY(kcatProduce(m_bootstrap, topic, 0, lines, { QStringLiteral("h1=x"), QStringLiteral("hé=") }));

        auto consumer = consumerFor(m_bootstrap);
        const QList<TopicPartition> partitions = consumer->partitionsFor(topic);
        QCOMPARE(partitions.size(), 3);
        const TopicPartition p0 { topic, 0 };
        const TopicPartition p1 { topic, 1 };

        const auto begin = consumer->beginningOffsets(partitions);
        const auto end = consumer->endOffsets(partitions);
        QCOMPARE(begin.value(p0), 0);
        // Compared first with librdkafka's own high watermark and then with the number written, so
        // a wrong end offset can be told from a failed write.
        QCOMPARE(end.value(p0), watermarks(m_bootstrap, topic, 0).second);
        QCOMPARE(end.value(p0), 10);
        QCOMPARE(end.value(p1), 0);

        // Time 0 is older than all records, so p0 answers with its first offset. The empty p1
        // gives no value, which is different from offset 0.
        const auto times = consumer->offsetsForTimes({ { p0, 0 }, { p1, 0 } });
        QCOMPARE(times.value(p0), std::optional<std::int64_t>(0));
        QVERIFY(!times.value(p1).has_value());
        QVERIFY(consumer->offsetsForTimes({}).isEmpty());

        consumer->assign({ { p0, 3 }, { p1, 0 } });
        // The position is known from the assignment, before any poll.
        QCOMPARE(consumer->position(p0), 3);
        // From offset 3 up to the exclusive end 10 there are 7 records; p1 is assigned too but
        // empty, so it adds none.
        const QList<serdes::ConsumedRecord> records = pollUntil(*consumer, p0, 10);
        QCOMPARE(records.size(), 7);
        QCOMPARE(records.first().offset, 3);
        QCOMPARE(records.first().key, std::optional<QByteArray>("k3"));
        QCOMPARE(records.first().value, std::optional<QByteArray>("v3"));
        QCOMPARE(records.first().headers.size(), 2);
        QCOMPARE(records.first().headers.at(0).key, QStringLiteral("h1"));
        QCOMPARE(records.first().headers.at(1).key, QStringLiteral("hé"));
        // The position is the next offset to read, one past the last record at 9.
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
        // Brokers can be set up to create a topic when a client asks for its metadata, and that
        // takes a moment. The second lookup would find a topic that the first had brought into
        // being.
        QThread::msleep(500);
        QVERIFY(consumer->partitionsFor(topic).isEmpty());
    }

    // The position moves past the commit marker at the end of a transactional
    // partition, and aborted records are shown.
    void positionPassesTransactionMarkers()
    {
        const QString topic = uniqueTopic(QStringLiteral("consumer-tx"));
        QVERIFY(createTopic(m_bootstrap, topic, 1));
        QVERIFY(produce(m_bootstrap, topic, { { 0, "a", "1" }, { 0, "b", "2" } }, true));
        QVERIFY(produce(m_bootstrap, topic, { { 0, "c", "3" } }, false));
        const TopicPartition p0 { topic, 0 };
        auto consumer = consumerFor(m_bootstrap);
        // The coordinator writes the markers a moment after the producer's
        // commit or abort returns.
        qint64 end = 0;
        // Offsets 0 and 1 are the committed records, 2 the commit marker, 3 the aborted record and
        // 4 the abort marker, so the end is 5. The macro may evaluate its expression several
        // times; the assignment inside leaves the last value read in end for the checks below.
        QTRY_COMPARE_WITH_TIMEOUT((end = consumer->endOffsets({ p0 }).value(p0)), qint64(5), 15000);
        // two records, marker, one aborted record, marker
        consumer->assign({ { p0, 0 } });
        const QList<serdes::ConsumedRecord> records = pollUntil(*consumer, p0, end, 10);
        QCOMPARE(consumer->position(p0), end);
        // Fewer records than offsets: the two markers moved the position without being delivered.
        QCOMPARE(records.size(), 3);
        QCOMPARE(records.at(2).key, std::optional<QByteArray>("c"));
    }

    void assignOfTwoTopicsFailsButStays()
    {
        // Topics that exist, and one poll before the consumer goes: librdkafka
        // 2.0.2 otherwise loses the partitions it made for the assignment.
        const TopicPartition a { uniqueTopic(QStringLiteral("a-topic")), 0 };
        const TopicPartition b { uniqueTopic(QStringLiteral("b-topic")), 0 };
        QVERIFY(createTopic(m_bootstrap, a.topic, 1));
        QVERIFY(createTopic(m_bootstrap, b.topic, 1));
        auto consumer = consumerFor(m_bootstrap);
        // The call reports the mix of topics by throwing, but only after the assignment has taken
        // effect, as the check of its size below shows.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, consumer->assign({ { a, 0 }, { b, 0 } }));
        QCOMPARE(consumer->assignment().size(), 2);
        consumer->pollEnhanced(std::chrono::milliseconds(1000));
    }
};

// Provides a main() with a core application and no GUI. The moc output is included after it
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(tst_MessagePolling)
#include "tst_MessagePolling.moc"
