/*
 * Pins down how a topic message is turned into text: one-line cells, hex dumps, sizes, timestamps
 * and the full summary, along with the cache of display records and the conversion of local times
 * to instants. The tests call the static helpers directly or wrap a message in an event first, and
 * they compare exact strings, so a change of a single blank fails. The last test sets the time
 * zone of the whole process, which is why its place after the others matters.
 */
#include "common/util/LocalDateTimes.h"
#include "gui/panels/messages/TopicMessageDisplayUtil.h"

#include <QtCore/QTimeZone>
#include <QtTest/QTest>

using namespace orvanta;
using orvanta::gui::panels::messages::TopicMessageDisplayUtil;
using pt::model::MessageHeader;
using pt::model::TopicMessageDTO;
using pt::model::TopicMessageEventDTO;

namespace {
// Display records and their cache work on events, so a bare message is wrapped in one of type
// MESSAGE.
TopicMessageEventDTO eventOf(const TopicMessageDTO& message)
{
    TopicMessageEventDTO e;
    e.setType(TopicMessageEventDTO::TypeEnum::MESSAGE);
    e.setMessage(message);
    return e;
}
} // namespace

class TopicMessageDisplayTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void singleLine_data()
    {
        // The column holds an optional because an absent text and an empty one give different
        // results, "<null>" and "<empty>".
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absent") << std::optional<QString>() << "<null>";
        QTest::newRow("empty") << std::optional<QString>(QString("")) << "<empty>";
        QTest::newRow("three blanks") << std::optional<QString>("   ") << " ";
        QTest::newRow("line feed between words") << std::optional<QString>("a\nb") << "a b";
        QTest::newRow("crlf between words") << std::optional<QString>("a\r\nb") << "a b";
        QTest::newRow("blank lf blank") << std::optional<QString>("a \n b") << "a b";
        QTest::newRow("tabs and cr") << std::optional<QString>("\ta\rb\f") << " a b ";
        QTest::newRow("200 kept") << std::optional<QString>(QString(200, 'x')) << QString(200, 'x');
        // The limit is 200 characters before the mark: 201 are cut to 200 and "..." is added,
        // which makes 203. Exactly 200 stay as they are.
        QTest::newRow("201 cut") << std::optional<QString>(QString(201, 'x')) << QString(200, 'x') + "...";
    }
    void singleLine()
    {
        QFETCH(std::optional<QString>, text);
        QFETCH(QString, expected);
        QCOMPARE(TopicMessageDisplayUtil::singleLine(text), expected);
    }

    void hexDump()
    {
        QCOMPARE(TopicMessageDisplayUtil::hexDump({}), QString());
        // Three bytes take 9 characters of hex, and 43 blanks bring the line to column 52, where
        // the readable part starts.
        QCOMPARE(TopicMessageDisplayUtil::hexDump("abc"), "61 62 63 " + QString(43, ' ') + "abc\n");
        const QByteArray sixteen("0123456789abcdef");
        // A full line needs 16 * 3 = 48 characters plus one extra blank after the eighth byte.
        // Three more blanks lead to column 52.
        QCOMPARE(TopicMessageDisplayUtil::hexDump(sixteen),
            "30 31 32 33 34 35 36 37  38 39 61 62 63 64 65 66    0123456789abcdef\n");
        // Control characters and bytes above 0x7E show as ".", the shorter last line is padded.
        const QByteArray mixed = sixteen
            + QByteArray("\x00\x7f\x80\xff"
                         "ABCDE",
                9);
        // The length 9 is given because the bytes start with a zero, which would end a plain C
        // string. The literal is split so that "ABCDE" is not read as further hex digits of \xff.
        const QStringList lines = TopicMessageDisplayUtil::hexDump(mixed).split('\n');
        // 25 bytes fill one line and start a second. The line feed at the end leaves an empty
        // third part after the split.
        QCOMPARE(lines.size(), 3);
        // Nine bytes take 27 characters plus the middle blank, 28 in all, so 52 - 28 = 24 blanks
        // of padding are needed.
        QCOMPARE(lines[1], "00 7F 80 FF 41 42 43 44  45 " + QString(52 - 28, ' ') + "....ABCDE");
        QCOMPARE(lines[1].indexOf("...."), 52);
        QCOMPARE(lines[2], QString());
    }

    void byteCountAndTimes()
    {
        QCOMPARE(TopicMessageDisplayUtil::byteCountText(0), "0 bytes");
        QCOMPARE(TopicMessageDisplayUtil::byteCountText(1023), "1023 bytes");
        // Units are whole and rounded down: 2047 / 1024 gives 1 KB, and the next byte makes it 2
        // KB.
        QCOMPARE(TopicMessageDisplayUtil::byteCountText(2047), "1 KB");
        QCOMPARE(TopicMessageDisplayUtil::byteCountText(2048), "2 KB");
        QCOMPARE(TopicMessageDisplayUtil::byteCountText(1048576), "1 MB");

        const auto at = [](const char* iso) { return QDateTime::fromString(iso, Qt::ISODateWithMs); };
        QCOMPARE(TopicMessageDisplayUtil::instantText(at("2024-10-24T10:11:12.345Z")), "2024-10-24T10:11:12.345Z");
        // Times with an offset are shown in UTC: 12:11 at +02:00 is 10:11Z. This form keeps the
        // seconds even when they are zero.
        QCOMPARE(TopicMessageDisplayUtil::instantText(at("2024-10-24T12:11:00+02:00")), "2024-10-24T10:11:00Z");
        QCOMPARE(TopicMessageDisplayUtil::summaryTimestampText(at("2024-10-24T10:11:12Z")), "2024-10-24T10:11:12Z");
        // The summary form drops the seconds only when both seconds and milliseconds are zero.
        // With 345 ms, as below, they stay.
        QCOMPARE(TopicMessageDisplayUtil::summaryTimestampText(at("2024-10-24T10:11:00Z")), "2024-10-24T10:11Z");
        QCOMPARE(
            TopicMessageDisplayUtil::summaryTimestampText(at("2024-10-24T10:11:00.345Z")), "2024-10-24T10:11:00.345Z");
    }

    void summaryKeepsRepeatedHeadersInOrder()
    {
        TopicMessageDTO m;
        m.setPartition(2);
        m.setOffset(7);
        m.setTimestamp(QDateTime::fromString("2024-10-24T10:11:12Z", Qt::ISODate));
        m.setTimestampType(TopicMessageDTO::TimestampTypeEnum::CREATE_TIME);
        // The key is set but empty, so the summary says "<empty>". Its size was never set and
        // reads "null", which shows that the size is taken from the message and not measured.
        m.setKey(QString(""));
        m.setContent("line 1\nline 2");
        m.setValueSize(13);
        // Only the value has deserializer properties, so the two key schema lines fall back to
        // "none".
        m.setValueDeserializeProperties({ { "type", "AVRO" }, { "schemaId", 4 } });
        // Headers are a list and not a map, so both entries named "h" survive in order. An empty
        // value and a missing one are told apart here as well.
        m.setHeaders({ { "h", QByteArray("1") }, { "h", QByteArray() }, { "n", std::nullopt } });
        QCOMPARE(TopicMessageDisplayUtil(eventOf(m)).toSummaryString(),
            QStringLiteral("Partition: 2\nOffset: 7\nTimestamp: CREATE_TIME 2024-10-24T10:11:12Z\n"
                           "Key schema type: none\nKey schema ID: none\nValue schema type: AVRO\nValue schema ID: 4\n"
                           "Key size: null\nValue size: 13\nHeaders: \n"
                           "h  =  1,\nh  =  <empty>,\nn  =  <null>\n\nKey: \n<empty>\n\nValue: \nline 1\nline 2"));
        m.setHeaders({});
        m.setKey(std::nullopt);
        const QString bare = TopicMessageDisplayUtil(eventOf(m)).toSummaryString();
        QVERIFY(bare.contains("Headers: \n<no headers>\n\nKey: \n<null>\n"));
    }

    void cacheSharesRecordsOfEqualEvents()
    {
        TopicMessageDTO m;
        m.setOffset(1);
        m.setContent("{\"a\":1}");
        const auto first = TopicMessageDisplayUtil::buildOrFromCache(eventOf(m));
        // The event is built a second time, so the same pointer means that the cache compares
        // contents and not object identity.
        QCOMPARE(TopicMessageDisplayUtil::buildOrFromCache(eventOf(m)).get(), first.get());
        QCOMPARE(first->getContentDetectedStringType(), common::json::DetectedStringType::JSON);
        QCOMPARE(first->getKeyDetectedStringType(), common::json::DetectedStringType::STRING);
        m.setOffset(2);
        // A different offset alone makes it another record, though the content is the same.
        QVERIFY(TopicMessageDisplayUtil::buildOrFromCache(eventOf(m)).get() != first.get());
        m.setOffset(1);
        TopicMessageDisplayUtil::clearCache();
        // The event equals the first one again, but the cache has been emptied. As "first" still
        // holds the old record, the new one cannot land at the same address.
        QVERIFY(TopicMessageDisplayUtil::buildOrFromCache(eventOf(m)).get() != first.get());
    }

    void localTimesAcrossDaylightSaving()
    {
        // The system zone, as the search form uses it.
        qputenv("TZ", "Europe/Berlin");
        const auto utc = [](const char* iso) { return QDateTime::fromString(iso, Qt::ISODate).toMSecsSinceEpoch(); };
        using common::util::LocalDateTimes;
        const QTimeZone berlin("Europe/Berlin");
        // Checks that the zone set above has taken effect before the system-zone cases rely on it:
        // Berlin in July is two hours ahead, 7200 seconds.
        QCOMPARE(QTimeZone::systemTimeZone().offsetFromUtc(QDateTime::fromMSecsSinceEpoch(utc("2024-07-01T00:00:00Z"))),
            7200);
        // 02:30 on the day clocks jump from 02:00 to 03:00: the instant of 03:30.
        QCOMPARE(LocalDateTimes::toEpochMillis(QDate(2024, 3, 31), QTime(2, 30)), utc("2024-03-31T01:30:00Z"));
        QCOMPARE(LocalDateTimes::toEpochMillis(QDate(2024, 3, 31), QTime(2, 30), berlin), utc("2024-03-31T01:30:00Z"));
        // 02:30 twice when the clocks go back: the earlier instant.
        QCOMPARE(LocalDateTimes::toEpochMillis(QDate(2024, 10, 27), QTime(2, 30)), utc("2024-10-27T00:30:00Z"));
        // In winter Berlin is one hour ahead, so noon there is 11:00Z.
        QCOMPARE(LocalDateTimes::toEpochMillis(QDate(2024, 1, 15), QTime(12, 0)), utc("2024-01-15T11:00:00Z"));
        // A zone passed in wins over the system's: noon in UTC stays 12:00Z.
        QCOMPARE(LocalDateTimes::toEpochMillis(QDate(2024, 1, 15), QTime(12, 0), QTimeZone::utc()),
            utc("2024-01-15T12:00:00Z"));
    }
};

// These tests use no widgets, so a core application is enough and no display is needed.
QTEST_GUILESS_MAIN(TopicMessageDisplayTest)
#include "tst_TopicMessageDisplay.moc"
