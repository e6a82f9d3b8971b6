/*
 * Fills Kafka topics once, then checks what MessagesService returns for them against an
 * independent reading by kcat. The setup builds one service and a table of topics, which the test
 * functions share; each test sets the shared page size before it loads a page. One test compares
 * the exact order of a first page with a list worked out by hand. The other follows cursors from
 * page to page until none is returned, then compares the collected records with the kcat listing
 * cut down to the same query. Records are compared as partition, offset and key joined in one
 * string.
 */
#include "integration/support/RdKafkaTestKit.h"
#include "model/cluster/ClusterContext.h"
#include "pt/emitter/PollingSettings.h"
#include "pt/service/DeserializationService.h"
#include "pt/service/MessagesService.h"
#include "pt/service/RdKafkaMessagesClusterAccess.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtTest/QTest>
#include <algorithm>
#include <limits>

using namespace orvanta::pt;
using namespace orvanta::tests;

using model::ConsumerPosition;
using model::PollingModeDTO;
using model::TopicMessageEventDTO;
using Type = TopicMessageEventDTO::TypeEnum;

// Lets the mode be a column type: QTest::addColumn and QFETCH find their types through Qt's
// metatype system. The macro has to stand at global scope.
Q_DECLARE_METATYPE(PollingModeDTO)

namespace {

const QString kString = QStringLiteral("String (raw)");
// Record times start an hour ago: older ones would fall to the broker's retention.
const qint64 kBaseTime = QDateTime::currentMSecsSinceEpoch() - 3'600'000;

// One record as kcat lists it.
struct Listed
{
    int partition = 0;
    qint64 offset = 0;
    qint64 timestamp = 0;
    QString key;
    QString value;

    // The tests build the same "partition/offset/key" form from the service's messages, so both
    // sides must change together. Record 5 of partition 0 in "single" gives "0/5/ключ-ä-0-5". The
    // key is filled in last, so a "%1" inside a key would not be taken for a place marker.
    QString id() const { return QStringLiteral("%1/%2/%3").arg(partition).arg(offset).arg(key); }
};

// The whole topic as kcat reads it, committed records only.
QList<Listed> kcatListing(const QString& bootstrap, const QString& topic)
{
    QProcess kcat;
    // With -e kcat exits at the end of the topic; otherwise it would wait for more records until
    // the timeout below. The backslashes in the format are doubled because kcat itself turns \t
    // and \n into tab and newline.
    kcat.start(QStringLiteral("kcat"),
        { QStringLiteral("-C"), QStringLiteral("-b"), bootstrap, QStringLiteral("-t"), topic, QStringLiteral("-o"),
            QStringLiteral("beginning"), QStringLiteral("-e"), QStringLiteral("-q"), QStringLiteral("-X"),
            QStringLiteral("isolation.level=read_committed"), QStringLiteral("-f"),
            QStringLiteral("%p\\t%o\\t%T\\t%k\\t%s\\n") });
    // A kcat that cannot be started, runs over a minute or exits with an error gives an empty
    // list. In everyRecordOnce the records the service shows then all count as "not listed by
    // kcat".
    if (!kcat.waitForFinished(60000) || kcat.exitCode() != 0)
        return {};
    QList<Listed> records;
    const QStringList lines
        = QString::fromUtf8(kcat.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        // Empty fields are kept here, so a record with an empty key or value still splits into
        // five.
        const QStringList fields = line.split(QLatin1Char('\t'));
        // A tab or newline inside a key or value would shift the fields. The whole listing is then
        // dropped rather than returned in part, so fixtures must keep both characters out of their
        // data.
        if (fields.size() != 5)
            return {};
        records.append(
            Listed { fields[0].toInt(), fields[1].toLongLong(), fields[2].toLongLong(), fields[3], fields[4] });
    }
    // A consumer may get the partitions interleaved. expectedIds looks for the first record at or
    // after a time by walking the list, which works only in offset order within each partition.
    std::sort(records.begin(), records.end(), [](const Listed& a, const Listed& b) {
        return a.partition != b.partition ? a.partition < b.partition : a.offset < b.offset;
    });
    return records;
}

// True for the modes that must show rising offsets within a partition. Any other mode, such as
// LATEST, TO_OFFSET or TO_TIMESTAMP, is checked for falling offsets.
bool forwardMode(PollingModeDTO mode)
{
    return mode == PollingModeDTO::EARLIEST || mode == PollingModeDTO::FROM_OFFSET
        || mode == PollingModeDTO::FROM_TIMESTAMP;
}

// What a whole traversal has to show: the listed records inside the query's
// bounds, on its partitions, that the filter accepts.
QStringList expectedIds(const QList<Listed>& listing, PollingModeDTO mode, qint64 argument,
    const QList<int>& partitions, const QString& filter)
{
    // Partitions without records get no entry here and so add no ids.
    QMap<int, QList<Listed>> byPartition;
    for (const Listed& record : listing)
        byPartition[record.partition].append(record);
    QStringList ids;
    for (auto it = byPartition.cbegin(); it != byPartition.cend(); ++it) {
        // An empty list of partitions means all of them.
        if (!partitions.isEmpty() && !partitions.contains(it.key()))
            continue;
        // The first offset at or after the time, as the broker answers it.
        qint64 atTime = std::numeric_limits<qint64>::max();
        // If no record is late enough, atTime stays at the maximum: FROM_TIMESTAMP then takes
        // nothing from the partition and TO_TIMESTAMP takes all of it.
        for (const Listed& record : *it) {
            if (record.timestamp >= argument) {
                atTime = record.offset;
                break;
            }
        }
        for (const Listed& record : *it) {
            bool inRange = true;
            switch (mode) {
            case PollingModeDTO::FROM_OFFSET:
                // The lower bound is inclusive: from offset 448 in 501 records leaves 448 to 500,
                // which is 53.
                inRange = record.offset >= argument;
                break;
            case PollingModeDTO::TO_OFFSET:
                // The upper bound is exclusive: to offset 53 leaves 0 to 52, again 53 records.
                inRange = record.offset < argument;
                break;
            case PollingModeDTO::FROM_TIMESTAMP:
                // The time is first turned into an offset and the offsets are compared. A record
                // after that offset counts even if its own timestamp is earlier than the asked
                // time.
                inRange = record.offset >= atTime;
                break;
            case PollingModeDTO::TO_TIMESTAMP:
                inRange = record.offset < atTime;
                break;
            default:
                break;
            }
            if (!inRange)
                continue;
            // The filter is a plain, case-sensitive substring, and a match in either key or value
            // is enough.
            if (!filter.isEmpty() && !record.key.contains(filter) && !record.value.contains(filter))
                continue;
            ids.append(record.id());
        }
    }
    return ids;
}

} // namespace

// Pages through the kit's topics with every mode and compares the union of
// the pages with kcat's listing of the same topic, record by record.
class tst_MessageTraversal : public QObject
{
    Q_OBJECT

private:
    QString m_bootstrap;
    // Declared before m_service, which is built from it, so that it is destroyed after the
    // service.
    std::unique_ptr<service::DeserializationService> m_serdes;
    std::unique_ptr<service::MessagesService> m_service;
    orvanta::model::cluster::ClusterContext m_cluster;
    // The service reads this through the callback given to it in initTestCase, so a test changes
    // the page size by setting it, without a new service.
    int m_pageSize = 10;
    QHash<QString, QString> m_topics; // fixture name -> topic

    // Records "k<partition>-<i>" with rising timestamps; every 37th key is
    // non-ASCII so that a filter finds a few per partition.
    static QList<TestRecord> numbered(const QList<int>& counts)
    {
        QList<TestRecord> records;
        for (int partition = 0; partition < counts.size(); ++partition) {
            for (int i = 0; i < counts[partition]; ++i) {
                // Matches fall at i = 5, 42, 79 and so on, so a partition needs at least six
                // records to have one. In "mixed" that makes 41 + 27 + 16 + 0 = 84 keys, or twelve
                // full pages of 7.
                const QString key = i % 37 == 5 ? QStringLiteral("ключ-ä-%1-%2").arg(partition).arg(i)
                                                : QStringLiteral("k%1-%2").arg(partition).arg(i);
                // Steps of 10 ms plus the partition number keep all times distinct for up to ten
                // partitions: record 500 is at 5000 ms in partition 0 and at 5001 ms in partition
                // 1. The longest partition spans 15 seconds, so no time reaches into the future.
                records.append(TestRecord {
                    partition, key.toUtf8(), QByteArray("v") + QByteArray::number(i), kBaseTime + i * 10 + partition });
            }
        }
        return records;
    }

    // Creates one partition per entry of counts, a zero leaving that partition empty. The name is
    // entered in m_topics only after everything was produced, so a topic that failed halfway
    // cannot be looked up.
    bool makeTopic(const QString& name, const QList<int>& counts)
    {
        const QString topic = uniqueTopic(QStringLiteral("traverse-") + name);
        if (!createTopic(m_bootstrap, topic, static_cast<int>(counts.size())))
            return false;
        if (!produce(m_bootstrap, topic, numbered(counts)))
            return false;
        m_topics.insert(name, topic);
        return true;
    }

private Q_SLOTS:
    // Qt Test runs this once before the tests and skips them if a check in here fails, so they can
    // rely on every fixture being in place.
    void initTestCase()
    {
        KIT_VALUE(bootstrap, "KAFKA_PLAINTEXT");
        m_bootstrap = bootstrap;
        m_serdes
            = std::make_unique<service::DeserializationService>(service::DeserializationService::KafkaSettingsSource {},
                service::DeserializationService::ProxySettingsSource {});
        m_service = std::make_unique<service::MessagesService>(
            std::make_shared<service::RdKafkaMessagesClusterAccess>(), *m_serdes, [this] { return m_pageSize; });
        m_cluster.getClusterProperties().setName(QStringLiteral("kit"));
        m_cluster.getClusterProperties().setBootstrapServers(m_bootstrap);
        m_cluster.setPollingSettings(emitter::PollingSettings::create(m_cluster, 1000));
        m_serdes->add(
            m_cluster.getIdName(), serdes::SerdeClusterSettings { QStringLiteral("kit"), kString, kString, {} });

        QVERIFY(makeTopic(QStringLiteral("two"), { 1, 1 }));
        QVERIFY(makeTopic(QStringLiteral("six"), { 2, 2, 2 }));
        // One record more than a page of 500 can hold, so the traversal needs a second page for a
        // single record.
        QVERIFY(makeTopic(QStringLiteral("single"), { 501 }));
        // 3,070 records; the last partition is empty.
        QVERIFY(makeTopic(QStringLiteral("mixed"), { 1501, 999, 570, 0 }));
        QVERIFY(makeTopic(QStringLiteral("empty"), { 0, 0 }));

        // Records deleted at the start of partition 0 and all of partition 1.
        QVERIFY(makeTopic(QStringLiteral("deleted"), { 20, 20, 20 }));
        service::RdKafkaMessagesClusterAccess access;
        const QString deleted = m_topics.value(QStringLiteral("deleted"));
        // The numbers are the offsets to delete up to, exclusive. Partition 0 keeps 8 to 19,
        // partition 1 keeps nothing and partition 2 is untouched, which leaves 12 + 0 + 20 = 32
        // records.
        access.deleteRecords(
            m_cluster, { { model::TopicPartition { deleted, 0 }, 8 }, { model::TopicPartition { deleted, 1 }, 20 } });
        QCOMPARE(watermarks(m_bootstrap, deleted, 0).first, 8);

        // Committed transactions between plain records: every commit leaves
        // a marker, a gap in the offsets of both partitions.
        const QString tx = uniqueTopic(QStringLiteral("traverse-tx"));
        QVERIFY(createTopic(m_bootstrap, tx, 2));
        QList<TestRecord> all = numbered({ 12, 9 });
        // numbered() lists one partition after the other. Sorting by time alternates them, so that
        // the transactional batches of four below each touch both partitions.
        std::stable_sort(
            all.begin(), all.end(), [](const TestRecord& a, const TestRecord& b) { return a.timestamp < b.timestamp; });
        for (qsizetype start = 0; start < all.size(); start += 4) {
            const QList<TestRecord> batch = all.mid(start, 4);
            // The 21 records make batches starting at 0, 4, 8, 12, 16 and 20. Those at 4, 12 and
            // 20 are plain, the others transactional. Partition 1 gets its last record in the
            // batch at 16, so its log ends with a marker and no record behind it, while partition
            // 0 ends with a plain record.
            QVERIFY(start % 8 == 4 ? produce(m_bootstrap, tx, batch) : produce(m_bootstrap, tx, batch, true));
        }
        // The markers are written after the commit returns; wait until the
        // end offsets stand still.
        for (int attempt = 0; attempt < 50; ++attempt) {
            // The end offsets of both partitions are added up and read again 100 ms later; equal
            // sums end the wait, which lasts at most 50 rounds. A marker that arrived later would
            // move the end of the log while a test is paging.
            const auto before = watermarks(m_bootstrap, tx, 0).second + watermarks(m_bootstrap, tx, 1).second;
            QThread::msleep(100);
            if (before == watermarks(m_bootstrap, tx, 0).second + watermarks(m_bootstrap, tx, 1).second)
                break;
        }
        m_topics.insert(QStringLiteral("tx"), tx);

        // Times out of offset order in partition 0: only partition heads are compared.
        const QString times = uniqueTopic(QStringLiteral("traverse-times"));
        QVERIFY(createTopic(m_bootstrap, times, 2));
        QVERIFY(produce(m_bootstrap, times,
            { { 0, "a", "v", kBaseTime + 500 }, { 0, "b", "v", kBaseTime + 100 }, { 0, "c", "v", kBaseTime + 600 },
                { 1, "x", "v", kBaseTime + 300 }, { 1, "y", "v", kBaseTime + 550 } }));
        m_topics.insert(QStringLiteral("times"), times);
    }

    // Records are sent as their order settles; the order is still that of
    // the whole pass: partitions merged by the times of their next records.
    void pagesMergePartitionsByTime_data()
    {
        QTest::addColumn<PollingModeDTO>("mode");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<QStringList>("expected");
        // The earlier of the two next records goes first: x (300) before a (500), then a before y
        // (550). Now b (100) is next in partition 0 and goes before y, although it is the oldest
        // of all; y then precedes c (600).
        QTest::newRow("oldest first") << PollingModeDTO::EARLIEST << 100
                                      << QStringList { "1/0/x", "0/0/a", "0/1/b", "1/1/y", "0/2/c" };
        // The same merge from the ends: c (600) before y (550), then y and x (300) before b (100),
        // and a last, because it lies behind b in its partition.
        QTest::newRow("newest first") << PollingModeDTO::LATEST << 100
                                      << QStringList { "0/2/c", "1/1/y", "1/0/x", "0/1/b", "0/0/a" };
        QTest::newRow("oldest first, a page of 3")
            << PollingModeDTO::EARLIEST << 3 << QStringList { "1/0/x", "0/0/a", "0/1/b" };
    }

    void pagesMergePartitionsByTime()
    {
        QFETCH(PollingModeDTO, mode);
        QFETCH(int, pageSize);
        QFETCH(QStringList, expected);
        const QString topic = m_topics.value(QStringLiteral("times"));
        m_pageSize = pageSize;
        // Only the first page is loaded and its cursor is not followed, so a page of 3 must hold
        // exactly the first three records of the full order.
        const QList<TopicMessageEventDTO> events
            = m_service
                  ->loadMessages(
                      m_cluster, topic, ConsumerPosition::create(mode, topic, {}, {}, {}), {}, kString, kString)
                  .collectList();
        QStringList shown;
        for (const TopicMessageEventDTO& event : events) {
            if (event.getType() == Type::MESSAGE)
                shown.append(QStringLiteral("%1/%2/%3")
                                 .arg(*event.getMessage()->getPartition())
                                 .arg(*event.getMessage()->getOffset())
                                 .arg(event.getMessage()->getKey().value_or(QString())));
        }
        // Compares the lists as they stand, so the order between partitions counts here.
        // everyRecordOnce checks order only within a partition.
        QCOMPARE(shown, expected);
    }

    void everyRecordOnce_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<PollingModeDTO>("mode");
        QTest::addColumn<qint64>("argument"); // offset or timestamp of the start position
        QTest::addColumn<QList<int>>("partitions");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<QString>("filter");

        using M = PollingModeDTO;
        // Left empty on purpose: both expectedIds and the position take it as no choice of
        // partitions. In the same way an empty filter is passed on as no filter.
        const QList<int> all;
        const QString none;
        const QString nonAscii = QStringLiteral("ä");
        // The time of record 500 in partition 0. The first record at or after it is number 500 in
        // partitions 0, 1 and 2 of "mixed", so "from" expects 1001 + 499 + 70 = 1570 records and
        // "to" expects 3 * 500 = 1500.
        const qint64 at500 = kBaseTime + 5000;
        struct Case
        {
            const char* name;
            const char* fixture;
            M mode;
            // Zero where the mode takes no argument; it is then passed on neither as time nor as
            // offset.
            qint64 argument;
            QList<int> partitions;
            int pageSize;
            QString filter;
        };
        const QList<Case> cases {
            { "two records, two partitions, pages of 1", "two", M::EARLIEST, 0, all, 1, none },
            { "two records backward, pages of 1", "two", M::LATEST, 0, all, 1, none },
            { "six over three partitions, pages of 1", "six", M::EARLIEST, 0, all, 1, none },
            { "six over three partitions, pages of 5", "six", M::EARLIEST, 0, all, 5, none },
            { "six backward, pages of 2", "six", M::LATEST, 0, all, 2, none },
            { "six from offset 1, pages of 1", "six", M::FROM_OFFSET, 1, all, 1, none },
            { "six to offset 2, pages of 7", "six", M::TO_OFFSET, 2, all, 7, none },
            { "501 records, pages of 500", "single", M::EARLIEST, 0, all, 500, none },
            { "501 records backward, pages of 500", "single", M::LATEST, 0, all, 500, none },
            { "53 records from offset, pages of 2", "single", M::FROM_OFFSET, 448, all, 2, none },
            { "53 records to offset, pages of 2", "single", M::TO_OFFSET, 53, all, 2, none },
            { "3070 records, pages of 500", "mixed", M::EARLIEST, 0, all, 500, none },
            { "3070 records backward, pages of 500", "mixed", M::LATEST, 0, all, 500, none },
            { "3070 records, pages of 100", "mixed", M::EARLIEST, 0, all, 100, none },
            { "3070 records backward, pages of 100", "mixed", M::LATEST, 0, all, 100, none },
            { "from a time, pages of 100", "mixed", M::FROM_TIMESTAMP, at500, all, 100, none },
            { "to a time, pages of 500", "mixed", M::TO_TIMESTAMP, at500, all, 500, none },
            { "filter, pages of 7", "mixed", M::EARLIEST, 0, all, 7, nonAscii },
            { "filter backward, pages of 7", "mixed", M::LATEST, 0, all, 7, nonAscii },
            { "filter from offset, pages of 2", "mixed", M::FROM_OFFSET, 900, all, 2, nonAscii },
            { "chosen partitions with an empty one, pages of 100", "mixed", M::LATEST, 0, { 2, 3 }, 100, none },
            { "empty partitions only, pages of 1", "empty", M::EARLIEST, 0, all, 1, none },
            { "deleted ranges, pages of 1", "deleted", M::EARLIEST, 0, all, 1, none },
            { "deleted ranges backward, pages of 2", "deleted", M::LATEST, 0, all, 2, none },
            { "from below the log start, pages of 7", "deleted", M::FROM_OFFSET, 3, all, 7, none },
            { "to offset over deleted ranges, pages of 7", "deleted", M::TO_OFFSET, 15, all, 7, none },
            { "transaction markers, pages of 1", "tx", M::EARLIEST, 0, all, 1, none },
            { "transaction markers backward, pages of 2", "tx", M::LATEST, 0, all, 2, none },
            { "transaction markers, pages of 7", "tx", M::EARLIEST, 0, all, 7, none },
            { "transaction markers with a filter, pages of 1", "tx", M::LATEST, 0, all, 1, nonAscii },
        };
        for (const Case& c : cases)
            QTest::newRow(c.name) << QString::fromLatin1(c.fixture) << c.mode << c.argument << c.partitions
                                  << c.pageSize << c.filter;
    }

    void everyRecordOnce()
    {
        QFETCH(QString, fixture);
        QFETCH(PollingModeDTO, mode);
        QFETCH(qint64, argument);
        QFETCH(QList<int>, partitions);
        QFETCH(int, pageSize);
        QFETCH(QString, filter);
        const QString topic = m_topics.value(fixture);
        // QHash::value gives an empty string for an unknown name, so a fixture misspelt in the
        // table stops here.
        QVERIFY(!topic.isEmpty());
        const QList<Listed> listing = kcatListing(m_bootstrap, topic);
        const QStringList expected = expectedIds(listing, mode, argument, partitions, filter);

        const bool timeMode = mode == PollingModeDTO::FROM_TIMESTAMP || mode == PollingModeDTO::TO_TIMESTAMP;
        const bool offsetMode = mode == PollingModeDTO::FROM_OFFSET || mode == PollingModeDTO::TO_OFFSET;
        m_pageSize = pageSize;
        // The one argument column feeds two separate parameters, the timestamp and then the
        // offset. At most one is set, according to the mode.
        const ConsumerPosition position = ConsumerPosition::create(mode, topic, partitions,
            timeMode ? std::optional<qint64>(argument) : std::nullopt,
            offsetMode ? std::optional<qint64>(argument) : std::nullopt);
        emitter::MessageStream stream = m_service->loadMessages(m_cluster, topic, position,
            filter.isEmpty() ? std::nullopt : std::optional<QString>(filter), kString, kString);

        QStringList shown;
        // Kept across pages, so the order check also covers the step from the last record of one
        // page to the first of the next.
        QHash<int, qint64> lastOffset;
        const bool forward = forwardMode(mode);
        // Bounds the loop in case cursors keep coming. The division rounds down, and the 3 leaves
        // room for a partly filled page and a few short ones: 501 records in pages of 500 need two
        // pages and may take 1 + 3 = 4. With nothing expected, three pages are allowed.
        const int pageLimit = static_cast<int>(expected.size()) / pageSize + 3;
        QStringList pageSizes;
        for (int page = 0;; ++page) {
            QVERIFY2(page < pageLimit,
                qPrintable(QStringLiteral("the cursors do not end; pages: ") + pageSizes.join(QLatin1Char(' '))));
            const QList<TopicMessageEventDTO> events = stream.collectList();
            // Must come before the calls of last(), which need a list that is not empty.
            QVERIFY(!events.isEmpty());
            QCOMPARE(events.last().getType(), Type::DONE);
            int onPage = 0;
            for (const TopicMessageEventDTO& event : events) {
                if (event.getType() != Type::MESSAGE)
                    continue;
                ++onPage;
                const model::TopicMessageDTO& message = *event.getMessage();
                const int partition = *message.getPartition();
                const qint64 offset = *message.getOffset();
                // Within a partition the order the mode promises.
                if (lastOffset.contains(partition)) {
                    // The comparison is strict, so an offset shown twice in a row fails as well as
                    // one out of order.
                    QVERIFY2(forward ? offset > lastOffset.value(partition) : offset < lastOffset.value(partition),
                        qPrintable(QStringLiteral("%1/%2 after %3")
                                       .arg(partition)
                                       .arg(offset)
                                       .arg(lastOffset.value(partition))));
                }
                lastOffset.insert(partition, offset);
                shown.append(
                    QStringLiteral("%1/%2/%3").arg(partition).arg(offset).arg(message.getKey().value_or(QString())));
            }
            // A page may hold fewer records than asked for, even none, but not more.
            QVERIFY(onPage <= pageSize);
            pageSizes.append(QString::number(onPage));
            const auto& cursor = events.last().getCursor();
            // The DONE event carries the cursor; without one the traversal is complete.
            if (!cursor)
                break;
            // Later pages are asked for by cursor id alone. Position, filter and serdes are not
            // passed again, so the service has to continue the first query with them.
            stream = m_service->loadMessages(m_cluster, topic, *cursor->getId());
        }

        const QSet<QString> wanted(expected.cbegin(), expected.cend());
        const QSet<QString> got(shown.cbegin(), shown.cend());
        // subtract() changes the set it is called on, so each difference is taken on a copy.
        QStringList missing = QSet<QString>(wanted).subtract(got).values();
        QStringList extra = QSet<QString>(got).subtract(wanted).values();
        // A QSet has no fixed order. Sorting makes the five ids named in a failure the same from
        // run to run; the order is that of text, with "0/10/" before "0/2/".
        std::sort(missing.begin(), missing.end());
        std::sort(extra.begin(), extra.end());
        QVERIFY2(missing.isEmpty(),
            qPrintable(QStringLiteral("%1 of %2 missing, first: %3")
                           .arg(missing.size())
                           .arg(expected.size())
                           .arg(missing.mid(0, 5).join(QStringLiteral(", ")))));
        QVERIFY2(extra.isEmpty(),
            qPrintable(QStringLiteral("not listed by kcat: %1").arg(extra.mid(0, 5).join(QStringLiteral(", ")))));
        // The sets above drop duplicates, so a record shown twice appears only in this count.
        QCOMPARE(shown.size(), expected.size()); // none twice
    }
};

// Runs the tests with a QCoreApplication, which needs no display. The .moc include after it is
// required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_MessageTraversal)
#include "tst_MessageTraversal.moc"
