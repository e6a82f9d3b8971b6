/*
 * Builds the transfer objects through their setters, builders and factory functions, then checks
 * the fields, equality, hashes and text forms that come back. Qt Test calls each private slot as
 * one test, and a slot with a twin ending in _data runs once per row of that twin's table, reading
 * the columns by name. The slots share no objects, so they can run alone or in any order. Refused
 * input is checked by catching the exception and comparing its message or type.
 */
#include "model/dto/ApplicationPropertyValidationDTO.h"
#include "model/dto/BrokerDTO.h"
#include "model/dto/ClusterFeature.h"
#include "model/dto/ConsumerGroupDetailsDTO.h"
#include "model/dto/ConsumerGroupOffsetsResetTypeDTO.h"
#include "model/dto/ConsumerPosition.h"
#include "model/dto/PartitionsIncreaseResponseDTO.h"
#include "model/dto/SchemaSubjectDTO.h"
#include "model/dto/ServerStatusDTO.h"
#include "model/dto/SortOrderDTO.h"
#include "model/dto/TopicCreationDTO.h"
#include "model/dto/TopicMessageEventDTO.h"
#include "model/dto/TopicUpdateDTO.h"
#include "model/exception/ValidationException.h"
#include "model/support/Decimal.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>
#include <QtTest/QTest>
#include <functional>

using namespace orvanta::pt::model;
using orvanta::model::support::Decimal;
using orvanta::model::support::toText;
using orvanta::pt::model::kafka::TopicPartition;
namespace ex = orvanta::pt::exception;

// Qt Test finds its tests through the private slots, so a helper without parameters placed among
// them would be run as a test too.
class tst_TransferObjects : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The factory joins a topic name with partition numbers and keeps only the arguments that suit
    // the mode. One mode that uses an offset and one that does not are compared here.
    void consumerPositionCreate()
    {
        const ConsumerPosition fromOffset
            = ConsumerPosition::create(PollingModeDTO::FROM_OFFSET, "t", { 0, 2 }, std::nullopt, 42);
        // The value 42 must land in the single-offset half of Offsets; the per-partition half
        // stays absent.
        QCOMPARE(fromOffset.offsets()->offset(), std::optional<qint64>(42));
        QVERIFY(!fromOffset.offsets()->tpOffsets());
        // The numbers 0 and 2 come back as full topic-partition pairs of topic t, in the order
        // given.
        QCOMPARE(fromOffset.partitions(), (QList<TopicPartition> { { "t", 0 }, { "t", 2 } }));

        // With LATEST the offset 5 is dropped without an error, the timestamp 1000 is kept, and an
        // empty partition list stays empty instead of being refused.
        const ConsumerPosition latest = ConsumerPosition::create(PollingModeDTO::LATEST, "t", {}, 1000, 5);
        QVERIFY(!latest.offsets());
        QCOMPARE(latest.timestamp(), std::optional<qint64>(1000));
        QVERIFY(latest.partitions().isEmpty());
        // Comparing with a position constructed without offsets shows that nothing of the dropped
        // 5 takes part in equality.
        QVERIFY(latest == ConsumerPosition(PollingModeDTO::LATEST, "t", {}, 1000, std::nullopt));
    }

    // Each row leaves out the argument its mode needs. Two rows supply the other one instead, a
    // time for TO_OFFSET and an offset for FROM_TIMESTAMP, to show that the wrong argument does
    // not satisfy the check.
    void consumerPositionRefusals_data()
    {
        // The mode travels as an int and is cast back in the test, so the column type here and the
        // type in QFETCH must both stay int.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("withTime");
        QTest::addColumn<bool>("withOffset");
        QTest::addColumn<QString>("message");
        QTest::newRow("to offset") << int(PollingModeDTO::TO_OFFSET) << true << false
                                   << "offsets not provided for TO_OFFSET";
        QTest::newRow("from offset") << int(PollingModeDTO::FROM_OFFSET) << false << false
                                     << "offsets not provided for FROM_OFFSET";
        QTest::newRow("from time") << int(PollingModeDTO::FROM_TIMESTAMP) << false << true
                                   << "timestamp not provided for FROM_TIMESTAMP";
        QTest::newRow("to time") << int(PollingModeDTO::TO_TIMESTAMP) << false << false
                                 << "timestamp not provided for TO_TIMESTAMP";
    }
    void consumerPositionRefusals()
    {
        QFETCH(int, mode);
        QFETCH(bool, withTime);
        QFETCH(bool, withOffset);
        QFETCH(QString, message);
        // Stays null when create does not throw. Every row expects a non-empty message, so a
        // missing exception fails the comparison below.
        QString caught;
        try {
            ConsumerPosition::create(static_cast<PollingModeDTO>(mode), "t", { 0 },
                withTime ? std::optional<qint64>(1) : std::nullopt,
                withOffset ? std::optional<qint64>(1) : std::nullopt);
        } catch (const ex::ValidationException& e) {
            caught = e.message();
        }
        QCOMPARE(caught, message);
    }

    // Offsets holds either one offset for all partitions or a map with one per partition. Giving
    // neither or both throws std::invalid_argument, so code that reads it can rely on exactly one
    // half being present.
    void offsetsNeedExactlyOnePart()
    {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ConsumerPosition::Offsets(std::nullopt, std::nullopt));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
            ConsumerPosition::Offsets(1, QMap<TopicPartition, std::int64_t> { { { "t", 0 }, 1 } }));
        // The map alone is accepted, and partition 1 of topic t reads back its own offset 7.
        const ConsumerPosition::Offsets perPartition(
            std::nullopt, QMap<TopicPartition, std::int64_t> { { { "t", 1 }, 7 } });
        QCOMPARE(perPartition.tpOffsets()->value({ "t", 1 }), 7);
    }

    // A new message has empty containers for headers and properties but absent optionals for its
    // single values, so callers can loop over the containers without a presence check.
    void newMessageAndNestedEventText()
    {
        TopicMessageDTO message;
        QVERIFY(message.getHeaders().isEmpty());
        QVERIFY(message.getKeyDeserializeProperties().isEmpty());
        QVERIFY(!message.getKey() && !message.getPartition() && !message.getTimestamp() && !message.getKeyFormat());

        message.setPartition(1);
        message.setOffset(9);
        message.setTimestamp(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
        message.setTimestampType(TopicMessageDTO::TimestampTypeEnum::CREATE_TIME);
        // Header names may repeat and a value may be absent. Both entries named h must survive the
        // trip through the event, which rules out storing them in a map with unique keys.
        message.setHeaders({ { "h", QByteArray("v") }, { "h", std::nullopt } });
        // The length is given because the first byte is zero: without it QByteArray would read the
        // literal as a C string and end up empty.
        message.setRawValue(QByteArray("\x00\xff", 2));
        TopicMessageEventDTO event;
        event.setType(TopicMessageEventDTO::TypeEnum::MESSAGE);
        event.setMessage(message);
        QCOMPARE(event.getMessage()->getOffset(), message.getOffset());
        QCOMPARE(event.getMessage()->getHeaders(), message.getHeaders());
        QVERIFY(!event.getPhase());

        TopicMessageEventDTO done;
        done.setType(TopicMessageEventDTO::TypeEnum::DONE);
        TopicMessageConsumingDTO totals;
        totals.setMessagesConsumed(3);
        done.setConsuming(totals);
        // Parts of an event that were not set stay absent, so setting the consuming totals must
        // not bring a cursor with it.
        QVERIFY(done.getConsuming() && !done.getCursor());
        TopicMessageEventDTO sameDone = done;
        QVERIFY(sameDone == done);
        // The event keeps its own copy of the totals. Raising them to 4 leaves 3 inside done, and
        // equality must look into the nested object to see 3 against 4.
        totals.setMessagesConsumed(4);
        sameDone.setConsuming(totals);
        QVERIFY(!(sameDone == done));
    }

    // Decoded texts are stored as UTF-8 and timestamps as milliseconds: what is set
    // comes back the same, whichever setter stored it.
    void messageKeepsWhatWasSet()
    {
        // The texts cover a null string, plain ASCII, characters of two and four UTF-8 bytes, and
        // an embedded NUL that would cut the text short if it were handled as a C string.
        for (const QString& text :
            QStringList { QString(), QStringLiteral("plain"), QStringLiteral("h\u00e9llo \U0001F600"),
                QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")) }) {
            TopicMessageDTO byText;
            byText.setKey(text);
            byText.setContent(text);
            // Setting a null string still counts as setting the key: the optional holds a value,
            // unlike after std::nullopt.
            QCOMPARE(byText.getKey(), std::optional<QString>(text));
            QCOMPARE(byText.getContent(), std::optional<QString>(text));
            TopicMessageDTO byUtf8;
            byUtf8.setKeyUtf8(text.toUtf8());
            byUtf8.setContentUtf8(text.toUtf8());
            QVERIFY(byText == byUtf8);
            // Equal messages must hash alike, otherwise a hash container would keep both of them
            // as different keys.
            QCOMPARE(byText.hashValue(), byUtf8.hashValue());
            QCOMPARE(byText.toString(), byUtf8.toString());
        }
        // Clearing a field must leave no trace: after x is set and then removed, the message
        // equals one that was never touched, and both the text and the UTF-8 getter report
        // absence.
        TopicMessageDTO absent;
        absent.setContent(QStringLiteral("x"));
        absent.setContent(std::nullopt);
        QVERIFY(!absent.getContent() && !absent.contentUtf8());
        QVERIFY(absent == TopicMessageDTO());

        // One instant in three forms: UTC, a fixed offset of 7200 seconds (two hours), and the
        // local zone of the machine that runs the test.
        const QDateTime utc = QDateTime::fromMSecsSinceEpoch(1700000000123, QTimeZone::utc());
        const QDateTime east = QDateTime::fromMSecsSinceEpoch(1700000000123, QTimeZone(7200));
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(1700000000123);
        for (const QDateTime& time : QList<QDateTime> { utc, east, local }) {
            TopicMessageDTO message;
            message.setTimestamp(time);
            // The ISO text carries the offset for UTC and fixed-offset times, so this notices when
            // the form of the time is lost although the milliseconds still agree.
            QCOMPARE(message.getTimestamp()->toString(Qt::ISODateWithMs), time.toString(Qt::ISODateWithMs));
            QCOMPARE(message.getTimestamp()->timeSpec(), time.timeSpec());
            QCOMPARE(*message.timestampMs(), 1700000000123);
            TopicMessageDTO fromMs;
            fromMs.setTimestampMs(1700000000123);
            QVERIFY(message == fromMs); // the same instant
            // The hash has to leave out the zone, because equality does: a time two hours east and
            // the plain milliseconds are equal here.
            QCOMPARE(message.hashValue(), fromMs.hashValue());
        }
        // With milliseconds alone there is no zone to restore, so the getter answers in UTC.
        TopicMessageDTO fromMs;
        fromMs.setTimestampMs(1700000000123);
        QCOMPARE(fromMs.getTimestamp(), std::optional<QDateTime>(utc));
        QCOMPARE(fromMs.getTimestamp()->timeZone(), QTimeZone::utc());
        fromMs.setTimestamp(std::nullopt);
        QVERIFY(!fromMs.getTimestamp() && !fromMs.timestampMs());
        // An invalid time is not the same as an absent one. The getter returns a present but
        // invalid QDateTime, while timestampMs has no number to give and is empty.
        TopicMessageDTO invalid;
        invalid.setTimestamp(QDateTime());
        QVERIFY(invalid.getTimestamp() && !invalid.getTimestamp()->isValid() && !invalid.timestampMs());
    }

    // Copies share the block of rarely set fields until one of them changes it.
    void messageCopiesAreIndependent()
    {
        TopicMessageDTO message;
        message.setHeaders({ { QStringLiteral("h"), QByteArray("v") } });
        message.setValueDeserializeProperties({ { QStringLiteral("schemaId"), 3 } });
        TopicMessageDTO copy = message;
        // The copy must separate itself before the first write. If it wrote into the shared block,
        // the original would lose its header and gain a key schema id.
        copy.setHeaders({});
        copy.setKeySchemaId(QStringLiteral("7"));
        QCOMPARE(message.getHeaders().size(), 1);
        QVERIFY(!message.getKeySchemaId());
        // Separating has to carry over the fields that were not written, so schemaId is still 3 in
        // the copy.
        QCOMPARE(copy.getValueDeserializeProperties().value(QStringLiteral("schemaId")).toInt(), 3);
        QVERIFY(copy.getHeaders().isEmpty());
        QVERIFY(!(copy == message));
        // Undoing both changes makes the two equal again although they were written to separately,
        // so equality has to compare contents, not whether the block is the same one.
        copy.setHeaders(message.getHeaders());
        copy.setKeySchemaId(std::nullopt);
        QVERIFY(copy == message);

        TopicMessageEventDTO event;
        event.setType(TopicMessageEventDTO::TypeEnum::PHASE);
        TopicMessagePhaseDTO phase;
        phase.setName(QStringLiteral("Polling"));
        event.setPhase(phase);
        // The same independence holds for events: the cursor appears in the copy alone, while the
        // phase set before copying is present there too.
        TopicMessageEventDTO other = event;
        other.setCursor(TopicMessageNextPageCursorDTO());
        QVERIFY(!event.getCursor() && other.getCursor());
        QCOMPARE(*other.getPhase()->getName(), QStringLiteral("Polling"));
    }

    // Every field takes part in equality, present or absent; equal messages hash alike,
    // whether their bytes are shared or copies.
    void messageEqualityReadsEveryField()
    {
        // The reference message with its fields filled in. A field added to the message needs a
        // value here, a setter in the list below and at least one entry in changes, or its part in
        // equality goes untested.
        TopicMessageDTO full;
        full.setPartition(2);
        full.setOffset(40);
        full.setTimestampMs(1700000000123);
        full.setTimestampType(TopicMessageDTO::TimestampTypeEnum::CREATE_TIME);
        full.setKeyUtf8(QByteArray("k"));
        full.setContentUtf8(QByteArray("{\"a\": 1}"));
        full.setRawKey(QByteArray("k"));
        full.setRawValue(QByteArray("raw"));
        full.setKeySize(1);
        full.setValueSize(3);
        full.setHeadersSize(2);
        full.setKeySerde(QStringLiteral("String"));
        full.setValueSerde(QStringLiteral("Avro"));
        full.setHeaders({ { QStringLiteral("h"), QByteArray("v") } });
        full.setKeyFormat(QStringLiteral("k-format"));
        full.setValueFormat(QStringLiteral("v-format"));
        full.setKeySchemaId(QStringLiteral("1"));
        full.setValueSchemaId(QStringLiteral("2"));
        full.setKeyDeserializeProperties({ { QStringLiteral("type"), QStringLiteral("STRING") } });
        full.setValueDeserializeProperties({ { QStringLiteral("schemaId"), 2 } });

        // A second message with the same contents, built one setter at a time. Key and content go
        // in as text instead of UTF-8, and the raw bytes are cut from longer arrays, so a
        // comparison by shared data pointer alone would fail.
        TopicMessageDTO copied;
        for (const auto& set : QList<std::function<void(TopicMessageDTO&)>> {
                 [](TopicMessageDTO& m) { m.setPartition(2); }, [](TopicMessageDTO& m) { m.setOffset(40); },
                 [](TopicMessageDTO& m) { m.setTimestampMs(1700000000123); },
                 [](TopicMessageDTO& m) { m.setTimestampType(TopicMessageDTO::TimestampTypeEnum::CREATE_TIME); },
                 // Bytes made anew: equal without being shared.
                 [](TopicMessageDTO& m) { m.setKey(QStringLiteral("k")); },
                 [](TopicMessageDTO& m) { m.setContent(QStringLiteral("{\"a\": 1}")); },
                 [](TopicMessageDTO& m) { m.setRawKey(QByteArray("xk").mid(1)); },
                 [](TopicMessageDTO& m) { m.setRawValue(QByteArray("xraw").mid(1)); },
                 [](TopicMessageDTO& m) { m.setKeySize(1); }, [](TopicMessageDTO& m) { m.setValueSize(3); },
                 [](TopicMessageDTO& m) { m.setHeadersSize(2); },
                 [](TopicMessageDTO& m) { m.setKeySerde(QStringLiteral("String")); },
                 [](TopicMessageDTO& m) { m.setValueSerde(QStringLiteral("Avro")); },
                 [](TopicMessageDTO& m) {
                     m.setHeaders({ { QStringLiteral("h"), QByteArray("v") } });
                 },
                 [](TopicMessageDTO& m) { m.setKeyFormat(QStringLiteral("k-format")); },
                 [](TopicMessageDTO& m) { m.setValueFormat(QStringLiteral("v-format")); },
                 [](TopicMessageDTO& m) { m.setKeySchemaId(QStringLiteral("1")); },
                 [](TopicMessageDTO& m) { m.setValueSchemaId(QStringLiteral("2")); },
                 [](TopicMessageDTO& m) {
                     m.setKeyDeserializeProperties({ { QStringLiteral("type"), QStringLiteral("STRING") } });
                 },
                 [](TopicMessageDTO& m) {
                     m.setValueDeserializeProperties({ { QStringLiteral("schemaId"), 2 } });
                 } })
            set(copied);
        QVERIFY(copied == full);
        QCOMPARE(copied.hashValue(), full.hashValue());

        // Each entry alters one field of the reference message, by another value, by removing it
        // or by emptying it. The name is printed when the comparison fails to notice the change.
        const QList<std::pair<const char*, std::function<void(TopicMessageDTO&)>>> changes {
            { "partition", [](TopicMessageDTO& m) { m.setPartition(3); } },
            { "no partition", [](TopicMessageDTO& m) { m.setPartition(std::nullopt); } },
            { "offset", [](TopicMessageDTO& m) { m.setOffset(41); } },
            { "timestamp", [](TopicMessageDTO& m) { m.setTimestampMs(1700000000124); } },
            { "zoned timestamp",
                [](TopicMessageDTO& m) {
                    // The zone alone would not make the messages differ; the instant is one
                    // millisecond later than in the reference, 124 against 123 at the end.
                    m.setTimestamp(QDateTime::fromMSecsSinceEpoch(1700000000124, QTimeZone(3600)));
                } },
            { "no timestamp", [](TopicMessageDTO& m) { m.setTimestamp(std::nullopt); } },
            { "timestamp type",
                [](TopicMessageDTO& m) { m.setTimestampType(TopicMessageDTO::TimestampTypeEnum::LOG_APPEND_TIME); } },
            { "key", [](TopicMessageDTO& m) { m.setKeyUtf8(QByteArray("j")); } },
            { "no key", [](TopicMessageDTO& m) { m.setKeyUtf8(std::nullopt); } },
            { "empty key", [](TopicMessageDTO& m) { m.setKeyUtf8(QByteArray()); } },
            { "content", [](TopicMessageDTO& m) { m.setContentUtf8(QByteArray("{\"a\": 2}")); } },
            { "raw key", [](TopicMessageDTO& m) { m.setRawKey(QByteArray("j")); } },
            { "raw value", [](TopicMessageDTO& m) { m.setRawValue(QByteArray("rav")); } },
            { "no raw value", [](TopicMessageDTO& m) { m.setRawValue(std::nullopt); } },
            { "key size", [](TopicMessageDTO& m) { m.setKeySize(2); } },
            { "value size", [](TopicMessageDTO& m) { m.setValueSize(std::nullopt); } },
            { "headers size", [](TopicMessageDTO& m) { m.setHeadersSize(3); } },
            { "key serde", [](TopicMessageDTO& m) { m.setKeySerde(QStringLiteral("Int32")); } },
            { "value serde", [](TopicMessageDTO& m) { m.setValueSerde(std::nullopt); } },
            { "header value",
                [](TopicMessageDTO& m) {
                    m.setHeaders({ { QStringLiteral("h"), QByteArray("w") } });
                } },
            { "key format", [](TopicMessageDTO& m) { m.setKeyFormat(std::nullopt); } },
            { "value format", [](TopicMessageDTO& m) { m.setValueFormat(QStringLiteral("other")); } },
            { "key schema id", [](TopicMessageDTO& m) { m.setKeySchemaId(QStringLiteral("9")); } },
            { "value schema id", [](TopicMessageDTO& m) { m.setValueSchemaId(std::nullopt); } },
            { "key properties", [](TopicMessageDTO& m) { m.setKeyDeserializeProperties({}); } },
            { "value properties",
                [](TopicMessageDTO& m) {
                    m.setValueDeserializeProperties({ { QStringLiteral("schemaId"), 3 } });
                } },
        };
        // Every change starts from a fresh copy of the reference, so changes do not pile up and
        // hide one another. Both directions are compared because equality must be symmetric.
        for (const auto& [name, change] : changes) {
            TopicMessageDTO changed = full;
            change(changed);
            QVERIFY2(!(changed == full) && !(full == changed), name);
        }
    }

    // Equality of plain groups does not cover every field. Here a lag of 5 against 9 and STABLE
    // against DEAD still compare equal, while a topic count of 2 against 3 does not.
    void consumerGroupEquality()
    {
        ConsumerGroupDTO a;
        a.setGroupId(QStringLiteral("g"));
        a.setTopics(2);
        a.setConsumerLag(5);
        a.setState(ConsumerGroupStateDTO::STABLE);
        ConsumerGroupDTO b;
        b.setGroupId(QStringLiteral("g"));
        b.setTopics(2);
        b.setConsumerLag(9);
        b.setState(ConsumerGroupStateDTO::DEAD);
        QVERIFY(a == b);
        // The hash must ignore the same fields as equality, so lag and state cannot enter it.
        QCOMPARE(qHash(a), qHash(b));
        b.setTopics(3);
        QVERIFY(!(a == b));

        ConsumerGroupDetailsDTO details;
        // The details carry the same group id and topic count as a, yet must differ from it
        // whichever side is asked. Testing one direction would miss an asymmetric operator.
        details.setGroupId(QStringLiteral("g"));
        details.setTopics(2);
        QVERIFY(!(a == details));
        QVERIFY(!(details == a));
        ConsumerGroupDetailsDTO otherDetails = details;
        QVERIFY(details == otherDetails);
        // A present but empty partition list is different from no list at all.
        otherDetails.setPartitions(QList<ConsumerGroupTopicPartitionDTO> {});
        QVERIFY(!(details == otherDetails));
    }

    // Pins the exact layout of the text form. The group part is printed first as a nested block,
    // so its fields are indented by eight spaces, unset fields read null, and list items stand
    // inside square brackets.
    void consumerGroupDetailsTextNestsTheGroup()
    {
        ConsumerGroupDetailsDTO details;
        details.setGroupId(QStringLiteral("g"));
        ConsumerGroupTopicPartitionDTO row;
        row.setTopic(QStringLiteral("t"));
        details.setPartitions(QList<ConsumerGroupTopicPartitionDTO> { row });
        const QString text = details.toString();
        QVERIFY(text.startsWith(QStringLiteral("class ConsumerGroupDetailsDTO {\n    class ConsumerGroupDTO {\n        "
                                               "groupId: g\n        members: null\n")));
        QVERIFY(text.contains(QStringLiteral("        consumerLag: null\n    }\n    partitions: [class "
                                             "ConsumerGroupTopicPartitionDTO {\n        topic: t\n")));
        // The last row field, the closing of the list and the outer brace are checked without a
        // newline at the end.
        QVERIFY(text.endsWith(QStringLiteral("        host: null\n    }]\n}")));
    }

    void buildersOfChangeRequests()
    {
        // This is still a builder, kept by value after the chained calls; the object is made by
        // build() further down.
        const auto response = PartitionsIncreaseResponseDTO::builder().totalPartitionsCount(4).topicName("t");
        // Building with nothing set is allowed and gives absent fields. The builder itself does
        // not demand a name.
        const TopicCreationDTO empty = TopicCreationDTO::builder().build();
        QVERIFY(!empty.getName() && !empty.getPartitions() && !empty.getConfigs());
        QCOMPARE(response.build().getTotalPartitionsCount(), std::optional<qint32>(4));
    }

    // Most of these texts equal the enumerator names, but the server status uses lower-case
    // values, so ONLINE reads online.
    void enumerationTexts()
    {
        QCOMPARE(toText(SortOrderDTO::DESC), QStringLiteral("DESC"));
        QCOMPARE(toText(ConsumerGroupOffsetsResetTypeDTO::TIMESTAMP), QStringLiteral("TIMESTAMP"));
        QCOMPARE(toText(ClusterFeature::CLIENT_QUOTA_MANAGEMENT), QStringLiteral("CLIENT_QUOTA_MANAGEMENT"));
        QCOMPARE(toText(ServerStatusDTO::ONLINE), QStringLiteral("online"));
        QCOMPARE(getValue(ServerStatusDTO::INITIALIZING), QStringLiteral("initializing"));
        // Adding or removing a polling mode changes this count, which must then be updated here.
        QCOMPARE(orvanta::model::support::enumValues<PollingModeDTO>().size(), 7);
    }

    // Matching is exact and case-sensitive, so json is refused although JSON is accepted. An
    // absent value is reported as null and an empty one as an empty pair of quotes, which keeps
    // the two apart in the message.
    void schemaTypeFromValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("absent");
        QTest::addColumn<QString>("expected");
        QTest::newRow("json") << "JSON" << false << "JSON";
        QTest::newRow("protobuf") << "PROTOBUF" << false << "PROTOBUF";
        QTest::newRow("lower case") << "json" << false << "Unexpected value 'json'";
        QTest::newRow("absent") << "" << true << "Unexpected value 'null'";
        QTest::newRow("empty") << "" << false << "Unexpected value ''";
    }
    // Success and refusal both end up in one string, either the enumerator text or the exception
    // message, so a single expected column serves both outcomes.
    void schemaTypeFromValue()
    {
        QFETCH(QString, text);
        QFETCH(bool, absent);
        QFETCH(QString, expected);
        QString actual;
        try {
            // The separate flag decides about absence because the text column cannot hold an
            // optional; when it is set, the text of the row is ignored.
            actual = toText(schemaTypeDTOFromValue(absent ? std::nullopt : std::optional<QString>(text)));
        } catch (const std::invalid_argument& e) {
            actual = QString::fromUtf8(e.what());
        }
        QCOMPARE(actual, expected);
    }

    // Ties move away from zero in both directions: 6.25 gives 6.3 and -6.25 gives -6.3. One
    // decimal is kept even when it is zero, and 0.04999 falls to 0.0 because it lies below the
    // tie.
    void decimalRounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("tie up") << 6.25 << "6.3";
        QTest::newRow("tie down") << -6.25 << "-6.3";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("minus hundred") << -100.0 << "-100.0";
        QTest::newRow("just below tie") << 0.04999 << "0.0";
        QTest::newRow("small negative") << -0.05 << "-0.1";
    }
    void decimalRounding()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        // The second argument is the number of decimals to keep, one for all rows.
        QCOMPARE(Decimal::fromDoubleHalfUp(value, 1).toString(), text);
    }
};

// No application object is created, so a test that needs an event loop would need another main
// macro. The moc file is included afterwards because the class with Q_OBJECT is declared in this
// source file.
QTEST_APPLESS_MAIN(tst_TransferObjects)
#include "tst_TransferObjects.moc"
