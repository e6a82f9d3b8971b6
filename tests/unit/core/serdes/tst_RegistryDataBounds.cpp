// Data a producer or a registry sends: each datum or schema either decodes
// exactly or fails alone with a clear message, in bounded time and memory.
#include "FailureText.h"
#include "FakeSchemaRegistry.h"
#include "avro/AvroBinary.h"
#include "pt/emitter/MessageSink.h"
#include "pt/emitter/MessagesProcessing.h"
#include "pt/jsonschema/DecodedTextBudget.h"
#include "pt/jsonschema/JsonAvroConversion.h"
#include "pt/serdes/ConsumerRecordDeserializer.h"
#include "pt/serdes/RecordHeadersImpl.h"
#include "pt/serdes/builtin/StringSerde.h"
#include "pt/serdes/builtin/sr/SchemaRegistrySerde.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QTest>

using namespace orvanta;
using namespace orvanta::pt::serdes;
using namespace orvanta::pt::serdes::builtin::sr;
using orvanta::avro::AvroBinary;
using orvanta::avro::ParsedAvroSchema;
using Target = api::Serde::Target;
using SrType = orvanta::pt::sr::model::SchemaType;
using orvanta::pt::sr::model::SchemaReference;

namespace {

// What failureOf returns when the call throws nothing, as the tests rely on by comparing against
// it for success.
const QString kNoFailure = QStringLiteral("<no failure>");

// R0 is an empty record; each further level has two fields of the level below,
// the first defining it and the second naming it again: an empty datum makes
// 2^levels records.
QString doublingSchema(int levels, int nameLength = 1)
{
    // nameLength stretches only the field names. The datum stays empty while the shown text grows,
    // so text size can be tested apart from the number of values.
    const QString a(nameLength, QLatin1Char('a'));
    const QString b(nameLength, QLatin1Char('b'));
    QString schema = QStringLiteral("{\"type\":\"record\",\"name\":\"R0\",\"fields\":[]}");
    // Each round embeds the text so far once and refers to it once by name, so the schema grows by
    // a fixed amount per level while its values double. The first arg fills %1, the three-argument
    // one fills %2 to %4 in a single pass, and the last fills %5. Level 1 gives R1 with field a
    // defining R0 and field b of type "R0".
    for (int level = 1; level <= levels; ++level)
        schema = QStringLiteral("{\"type\":\"record\",\"name\":\"R%1\",\"fields\":[{\"name\":\"%2\",\"type\":%3},"
                                "{\"name\":\"%4\",\"type\":\"R%5\"}]}")
                     .arg(level)
                     .arg(a, schema, b)
                     .arg(level - 1);
    return schema;
}

// The JSON expected for an empty datum under doublingSchema with the same arguments. The text of
// the level below is inserted twice, so the length follows T(n) = 2 * T(n-1) + 9 + 2 * nameLength
// with T(0) = 2. Twelve levels give 53,237 characters for names of 1 and 864,047 for names of 100.
QString doublingText(int levels, int nameLength = 1)
{
    QString text = QStringLiteral("{}");
    for (int level = 1; level <= levels; ++level)
        text = QStringLiteral("{\"%1\":%2,\"%3\":%2}")
                   .arg(QString(nameLength, QLatin1Char('a')), text, QString(nameLength, QLatin1Char('b')));
    return text;
}

// Precision is what limits the bytes a decimal may take in the tests below, and scale is the
// number of digits shown after the point.
QString decimalSchema(int precision, int scale)
{
    return QStringLiteral("{\"type\":\"bytes\",\"logicalType\":\"decimal\",\"precision\":%1,\"scale\":%2}")
        .arg(precision)
        .arg(scale);
}

// A serde over a registry that holds one value schema, id 1, for topic "t".
struct Serde
{
    // Shared with the client built in the constructor, so schema lookups made by the serde land on
    // this fake.
    std::shared_ptr<FakeSchemaRegistry> registry = std::make_shared<FakeSchemaRegistry>();
    SchemaRegistrySerde serde;

    // The schema is registered under "t-value" because the value template "%1-value" turns topic
    // "t" into that subject. Id 1 has to match the frame that shown() puts before the datum.
    explicit Serde(const QString& schema)
    {
        registry->add(QStringLiteral("t-value"), 1, SrType::AVRO, schema);
        serde.configure({ QStringLiteral("http://registry:8081/") },
            std::make_shared<const SchemaRegistryClient>(registry), QStringLiteral("%1-key"),
            QStringLiteral("%1-value"), false);
    }

    // Decodes a bare datum by first adding the frame: magic byte 00, then the id 1 as four
    // big-endian bytes. The failure text goes to *failure, which is kNoFailure on success. When
    // decoding throws, the assignment never happens and the returned text is empty, so callers
    // look at the failure first.
    QString shown(const QByteArray& datum, QString* failure)
    {
        QString text;
        *failure = failureOf([&] {
            const QList<api::RecordHeader> none;
            text = *serde
                        .deserializer(QStringLiteral("t"), Target::VALUE)(
                            RecordHeadersImpl(none), QByteArray::fromHex("0000000001") + datum)
                        .result();
        });
        return text;
    }
};

// Keeps the messages a page hands on.
class PageSink : public pt::emitter::MessageSink
{
public:
    // In the order the page sends them, which the budget check needs: it asks that no exact text
    // follows a fallback.
    QList<pt::model::TopicMessageDTO> messages;

    void next(const pt::model::TopicMessageEventDTO& event) override
    {
        // Events that carry no message are skipped, so the size of the list can be compared with
        // the number of records sent.
        if (event.getMessage())
            messages.append(*event.getMessage());
    }
    void complete() override { }
    void error(std::exception_ptr) override { }
    // Never cancelled, so the page has no reason from the sink to stop before its last record.
    bool isCancelled() const override { return false; }
};

} // namespace

class tst_RegistryDataBounds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows vary the number of values and the length of the text separately, since a datum can
    // be refused for either one while having no bytes at all.
    void datumsAreBoundedByTheirSize_data()
    {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QByteArray>("datum");
        QTest::addColumn<QString>("shown"); // empty: fails as too large
        // The datum reads as 54 for the int 42 in zigzag form, 02 for union branch 1, 04 for a
        // length of 2, then 68 69 for "hi".
        QTest::newRow("a plain record") << "{\"type\":\"record\",\"name\":\"P\",\"fields\":[{\"name\":\"i\",\"type\":"
                                           "\"int\"},{\"name\":\"s\",\"type\":[\"null\",\"string\"]}]}"
                                        << QByteArray::fromHex("5402046869") << "{\"i\":42,\"s\":{\"string\":\"hi\"}}";
        // n doublings make 2^(n+1) - 1 records counting the inner ones, so 12 give 8191. This row
        // and the next enclose the limit for an empty datum: 8191 values are shown and 16383 are
        // refused.
        QTest::newRow("12 doublings: 8191 values") << doublingSchema(12) << QByteArray() << doublingText(12);
        QTest::newRow("13 doublings: 16383 values") << doublingSchema(13) << QByteArray() << QString();
        // 2^23 - 1 = 8,388,607 values from no bytes. Building them before checking would already
        // cost much time and memory, and the next row would need 2^29 - 1.
        QTest::newRow("22 doublings") << doublingSchema(22) << QByteArray() << QString();
        QTest::newRow("28 doublings") << doublingSchema(28) << QByteArray() << QString();
        // The same 8191 values, now with 864,047 characters of text, still come out exactly.
        QTest::newRow("12 doublings, names of 100") << doublingSchema(12, 100) << QByteArray() << doublingText(12, 100);
        // The count of 8191 values is acceptable here, as the first doubling row shows, so the
        // refusal comes from the text: 4095 * (9 + 4200) + 8192 = 17,244,047 characters.
        QTest::newRow("12 doublings, names of 2100: 17 MB of text")
            << doublingSchema(12, 2100) << QByteArray() << QString();
    }

    // Decodes each datum by two routes that must agree: the serde, going from bytes to text, and
    // AvroBinary::read followed by writeAvroJson on the value. A limit kept in one route alone
    // would show up as a difference between them.
    void datumsAreBoundedByTheirSize()
    {
        QFETCH(QString, schema);
        QFETCH(QByteArray, datum);
        QFETCH(QString, shown);
        // Started before the serde is built, so registering and parsing the schema count towards
        // the time as well.
        QElapsedTimer timer;
        timer.start();
        // As the Messages table shows it: straight from the bytes to text.
        Serde serde(schema);
        QString failure;
        const QString text = serde.shown(datum, &failure);
        // As a value first, then its text.
        const auto parsed = ParsedAvroSchema::parse(schema.toStdString());
        std::string valueText;
        // Reading and writing share one failureOf because either step may be the one that refuses.
        // The budget for the text is derived from the size of the datum, here 0 for the doubling
        // rows.
        const QString valueFailure = failureOf([&] {
            qsizetype position = 0;
            const auto value = AvroBinary::read(*parsed->root(), datum.constData(), datum.size(), &position, true);
            pt::jsonschema::JsonAvroConversion::writeAvroJson(
                value, *parsed->root(), valueText, pt::jsonschema::JsonAvroConversion::textBudget(datum.size()));
        });
        // The serde wraps the cause in a message naming the schema id, whereas the direct route
        // gives the cause alone. That is why the prefix is asked of the first failure only.
        if (shown.isEmpty()) {
            QVERIFY2(failure.startsWith(QLatin1String("Error deserializing Avro message for id 1: "))
                    && failure.contains(QLatin1String("too large to show")),
                qPrintable(failure));
            QVERIFY2(valueFailure.contains(QLatin1String("too large to show")), qPrintable(valueFailure));
        } else {
            QCOMPARE(failure, kNoFailure);
            QCOMPARE(text, shown);
            QCOMPARE(valueFailure, kNoFailure);
            QCOMPARE(QString::fromStdString(valueText), shown);
        }
        QVERIFY2(timer.elapsed() < 30000, "bounded time");
    }

    // A page of 500 records of 5 bytes (the frame alone, an empty datum) under
    // schemas that name what is in them at length: each record's text is
    // bounded by its bytes, and the page's text by its budget; records past
    // it fail as too large and show as the fallback shows them. Plain records
    // are exact whatever the page holds.
    void aPageOfSmallRecordsStaysWithinItsBudget_data()
    {
        // The expected text is given even for rows where no record shows it, because any record
        // decoded by the registry serde is compared with it.
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QByteArray>("datum");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("exact"); // how many of the 500 show the text, -1: some first ones
        // One record would be 4095 * (9 + 4000) + 8192 = 16,425,047 characters. None of the 500
        // may show it, so the first record is refused already.
        QTest::newRow("names of 2000: 16 MB a record, a 49 KB schema")
            << doublingSchema(12, 2000) << QByteArray() << doublingText(12, 2000) << 0;
        // At 864,047 characters a record, 500 records would need about 432 million. The page must
        // show some of them and then stop, and the test leaves open exactly where.
        QTest::newRow("names of 100: 860 KB a record")
            << doublingSchema(12, 100) << QByteArray() << doublingText(12, 100) << -1;
        // Here the datum has 5 bytes of its own, so a record is 10 bytes with its frame, and its
        // text is 28 characters.
        QTest::newRow("plain records") << "{\"type\":\"record\",\"name\":\"P\",\"fields\":[{\"name\":\"i\",\"type\":"
                                          "\"int\"},{\"name\":\"s\",\"type\":[\"null\",\"string\"]}]}"
                                       << QByteArray::fromHex("5402046869") << "{\"i\":42,\"s\":{\"string\":\"hi\"}}"
                                       << 500;
        // 53,237 characters from a 5-byte record, or about 26.6 million for the page, and still
        // all 500 must be exact.
        QTest::newRow("plain doublings: 8191 values") << doublingSchema(12) << QByteArray() << doublingText(12) << 500;
    }
    // Sends one page through the same deserializer the records would meet in use, then sorts the
    // messages by the serde that produced them. Exact texts must come first and fallbacks after
    // them, and the sum of both must stay under the allowance.
    void aPageOfSmallRecordsStaysWithinItsBudget()
    {
        QFETCH(QString, schema);
        QFETCH(QByteArray, datum);
        QFETCH(QString, shown);
        QFETCH(int, exact);
        constexpr int kRecords = 500;
        Serde registry(schema);
        builtin::StringSerde strings;
        // The arguments are a key serde, a value serde and a fallback, each with its name. The
        // fallback also has a key and a value deserializer. A value the registry serde refuses is
        // then shown by StringSerde, and the names let the checks below tell the two apart.
        const auto deserializer = std::make_shared<const ConsumerRecordDeserializer>(builtin::StringSerde::name(),
            strings.deserializer(QStringLiteral("t"), Target::KEY), SchemaRegistrySerde::name(),
            registry.serde.deserializer(QStringLiteral("t"), Target::VALUE), builtin::StringSerde::name(),
            strings.deserializer(QStringLiteral("t"), Target::KEY),
            strings.deserializer(QStringLiteral("t"), Target::VALUE));
        pt::emitter::MessagesProcessing page({}, deserializer, {}, kRecords, true);
        QList<ConsumedRecord> records;
        // The records differ only in their offset, so any difference between their messages comes
        // from how much of the budget is left.
        for (int offset = 0; offset < kRecords; ++offset) {
            ConsumedRecord record;
            record.topic = QStringLiteral("t");
            record.offset = offset;
            record.value = QByteArray::fromHex("0000000001") + datum;
            records.append(record);
        }
        PageSink sink;
        QElapsedTimer timer;
        timer.start();
        page.send(sink, records, nullptr);
        // A refused value must still give a message. A record dropped on failure would make the
        // list shorter than the page.
        QCOMPARE(sink.messages.size(), kRecords);

        const QByteArray text = shown.toUtf8();
        std::size_t decoded = 0;
        int shownExactly = 0;
        bool failedBefore = false;
        // Adds up the size of what is shown, exact or fallback, while checking the order.
        // failedBefore stays set once a fallback appears, so a later exact text means the budget
        // was not consumed in order.
        for (const auto& message : sink.messages) {
            const QByteArray content = *message.contentUtf8();
            decoded += std::size_t(content.size());
            if (message.getValueSerde() == SchemaRegistrySerde::name()) {
                QCOMPARE(content, text);
                QVERIFY2(!failedBefore, "a record after the budget was spent shows its text");
                ++shownExactly;
            } else {
                // The fallback shows the raw bytes of the record, frame included. These are five
                // bytes, 00 00 00 00 01, when the datum is empty.
                QCOMPARE(message.getValueSerde().value_or(QString()), builtin::StringSerde::name());
                QCOMPARE(content, *records.first().value);
                failedBefore = true;
            }
        }
        // beyond the budget only each record's share of its bytes, or the fallback's text
        const std::size_t shares = kRecords
            * std::size_t(records.first().value->size() * (pt::jsonschema::DecodedTextBudget::kCharsPerByte + 1));
        // The one added to kCharsPerByte covers a fallback, which shows a record's own bytes once.
        // With a 5-byte record, the shares come to 500 * 5 * (kCharsPerByte + 1).
        QVERIFY2(decoded <= pt::jsonschema::DecodedTextBudget::kPageAllowance + shares,
            qPrintable(QString::number(decoded)));
        // The row marked -1 must show more than 10 records and fewer than 500: a budget that
        // refused at once or was never spent would both fail here.
        if (exact < 0)
            QVERIFY2(shownExactly > 10 && shownExactly < kRecords, qPrintable(QString::number(shownExactly)));
        else
            QCOMPARE(shownExactly, exact);
        QVERIFY2(timer.elapsed() < 60000, "bounded time");
    }

    // The bytes are a big-endian two's complement integer, and the expected text is that integer
    // without its scale. The rows cover the sign, padding, word-size borders and the two separate
    // limits, by precision and by size.
    void decimalsAreReadInBoundedTime_data()
    {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("unscaled"); // empty: refused with the failure
        QTest::addColumn<QString>("failure");
        const QString p10 = decimalSchema(10, 2);
        QTest::newRow("zero") << p10 << QByteArray::fromHex("00") << "0" << QString();
        // An empty byte string is a valid zero here, so the reader must not look at a first byte
        // to find the sign.
        QTest::newRow("no bytes") << p10 << QByteArray() << "0" << QString();
        QTest::newRow("minus one") << p10 << QByteArray::fromHex("ff") << "-1" << QString();
        QTest::newRow("-128") << p10 << QByteArray::fromHex("80") << "-128" << QString();
        // The leading 00 is needed: 80 alone has its sign bit set and reads as -128, as the row
        // above shows.
        QTest::newRow("128") << p10 << QByteArray::fromHex("0080") << "128" << QString();
        // ff7f is 65407, and 65407 - 65536 = -129, the first negative number that needs two bytes.
        QTest::newRow("-129") << p10 << QByteArray::fromHex("ff7f") << "-129" << QString();
        // Leading bytes that only repeat the sign add nothing to the value. The same holds for ff
        // before a byte whose top bit is set.
        QTest::newRow("sign bytes") << p10 << QByteArray::fromHex("000000ff") << "255" << QString();
        QTest::newRow("negative sign bytes") << p10 << QByteArray::fromHex("ffffff80") << "-128" << QString();
        QTest::newRow("10^9") << p10 << QByteArray::fromHex("3b9aca00") << "1000000000" << QString();
        const QString p40 = decimalSchema(40, 0);
        // The largest number of 18 digits, followed by the smallest of 19. A conversion that works
        // in groups of 18 digits would go wrong at this step.
        QTest::newRow("10^18 - 1") << p40 << QByteArray::fromHex("0de0b6b3a763ffff") << "999999999999999999"
                                   << QString();
        QTest::newRow("10^18") << p40 << QByteArray::fromHex("0de0b6b3a7640000") << "1000000000000000000" << QString();
        // Sixteen bytes, the widest signed 128-bit value. It has 39 digits, so a precision of 40
        // admits it.
        QTest::newRow("2^127 - 1") << p40 << QByteArray::fromHex("7fffffffffffffffffffffffffffffff")
                                   << "170141183460469231731687303715884105727" << QString();
        QTest::newRow("-2^127") << p40 << QByteArray::fromHex("80000000000000000000000000000000")
                                << "-170141183460469231731687303715884105728" << QString();
        // A fixed always occupies its declared size, 16 bytes here, however few digits the
        // precision allows. The padding therefore must not count against the precision.
        const QString fixed = QStringLiteral(
            "{\"type\":\"fixed\",\"name\":\"F\",\"size\":16,\"logicalType\":\"decimal\",\"precision\":4,\"scale\":2}");
        QTest::newRow("fixed, padded") << fixed << QByteArray::fromHex("00000000000000000000000000000001") << "1"
                                       << QString();
        // d8f1 is 55537 - 65536 = -9999, the most negative number of 4 digits. The fourteen ff
        // bytes before it are sign padding.
        QTest::newRow("fixed, padded negative")
            << fixed << QByteArray::fromHex("ffffffffffffffffffffffffffffd8f1") << "-9999" << QString();
        // 0f4240 is 1,000,000, which has 7 digits. The message speaks of 3 bytes rather than 16
        // because the 13 bytes of zero padding are left out first.
        QTest::newRow("fixed, beyond the precision")
            << fixed << QByteArray::fromHex("000000000000000000000000000f4240") << QString()
            << "Decimal of 3 bytes is beyond its precision of 4 digits";
        // 11 is no sign byte, so the full 81920 bytes count. They are refused by length against
        // the precision instead of being converted to digits.
        QTest::newRow("80 KB at precision 10")
            << p10 << QByteArray(80 * 1024, '\x11') << QString() << "Decimal of 81920 bytes is beyond its precision";
        // A schema may declare any precision, so with this one the precision no longer limits the
        // bytes. The fixed limit on size has to refuse them.
        const QString huge = decimalSchema(2000000000, 0);
        QTest::newRow("1 MB at a huge precision")
            << huge << QByteArray(1024 * 1024, '\x11') << QString() << "Decimal of 1048576 bytes is too large to show";
        // One byte over the largest size that is read. The 4096-byte row of the next test is the
        // other side of the limit.
        QTest::newRow("4097 bytes at a huge precision")
            << huge << QByteArray(4097, '\x11') << QString() << "Decimal of 4097 bytes is too large to show";
    }

    // Builds the encoding by hand around the raw bytes, so that padded and oversized forms reach
    // the reader unchanged.
    void decimalsAreReadInBoundedTime()
    {
        QFETCH(QString, schema);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, unscaled);
        QFETCH(QString, failure);
        const auto parsed = ParsedAvroSchema::parse(schema.toStdString());
        const bool isBytes = parsed->root()->type == orvanta::avro::AvroType::Bytes;
        QByteArray datum = bytes;
        // Avro writes bytes as a zigzag length followed by the data, while a fixed has no length.
        // Four bytes get the prefix 08. Prefixing the fixed rows would shift their contents by a
        // byte.
        if (isBytes) {
            QByteArray length;
            AvroBinary::write(
                *ParsedAvroSchema::parse("\"long\"")->root(), orvanta::avro::AvroValue::ofLong(bytes.size()), length);
            datum.prepend(length);
        }
        // Covers the read alone, as the schema is already parsed and the datum built.
        QElapsedTimer timer;
        timer.start();
        qsizetype position = 0;
        orvanta::avro::AvroValue value;
        const QString error = failureOf(
            [&] { value = AvroBinary::read(*parsed->root(), datum.constData(), datum.size(), &position, true); });
        QVERIFY2(timer.elapsed() < 5000, "bounded time");
        // Compared by prefix, so a row may give only the part of the message it cares about.
        if (unscaled.isEmpty()) {
            QVERIFY2(error.startsWith(failure), qPrintable(error));
            return;
        }
        QCOMPARE(error, kNoFailure);
        // The digits and the scale are kept apart in the value: the text is the unscaled integer
        // and the point is placed when it is shown.
        QCOMPARE(value.text, unscaled);
        QCOMPARE(value.scale, parsed->root()->scale);
    }

    // With a scale of 3, the point falls within, before or far before the digits. The empty
    // expectation marks the row that is checked by converting back instead.
    void decimalsShowTheirExactText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << QByteArray::fromHex("00") << "0.000";
        // 5 has fewer digits than the scale, so zeros must fill the gap: 0.005.
        QTest::newRow("scale above the digits") << QByteArray::fromHex("05") << "0.005";
        QTest::newRow("negative") << QByteArray::fromHex("ff") << "-0.001";
        // ffce is -50, shown as -0.050. The sign goes before the filled zeros and the last zero is
        // kept, since the scale is part of the value.
        QTest::newRow("negative, scale above the digits") << QByteArray::fromHex("ffce") << "-0.050";
        QTest::newRow("digits on both sides") << QByteArray::fromHex("3039") << "12.345";
        // The largest unscaled value read (4096 bytes, 2^32767 - 1) keeps all its digits.
        QTest::newRow("4096 bytes") << QByteArray(1, '\x7f') + QByteArray(4095, '\xff') << QString();
    }

    void decimalsShowTheirExactText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        // The large value has 9864 digits, which a precision of 10000 admits, and a scale of 0
        // keeps a point out of the text so that it can be converted back as an integer.
        const QString schema = shown.isEmpty() ? decimalSchema(10000, 0) : decimalSchema(9, 3);
        QByteArray length;
        AvroBinary::write(
            *ParsedAvroSchema::parse("\"long\"")->root(), orvanta::avro::AvroValue::ofLong(bytes.size()), length);
        Serde serde(schema);
        QString failure;
        // shown() adds only the registry frame, so the Avro length of the bytes has to be supplied
        // here.
        const QString text = serde.shown(length + bytes, &failure);
        QCOMPARE(failure, kNoFailure);
        if (!shown.isEmpty()) {
            QCOMPARE(text, shown);
            return;
        }
        // Back to bytes by the writer's own conversion, a different algorithm.
        QCOMPARE(text.size(), 9864);
        QCOMPARE(AvroBinary::unscaledToBytes(text), bytes);
    }

    // Nesting is tried in the type itself and in places that are not types, such as a default,
    // because text of either kind is parsed as JSON first.
    void schemaNestingIsBoundedBeforeParsing_data()
    {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("failure"); // empty: parsed
        // Far above the accepted depths below, and deep enough that a check made after a recursive
        // parse would come too late.
        const int deep = 100000;
        QString objects;
        for (int i = 0; i < deep; ++i)
            objects += QStringLiteral("{\"x\":");
        objects += QStringLiteral("{}") + QString(deep, QLatin1Char('}'));
        QTest::newRow("objects without a type") << objects << "Avro schema is nested too deeply";
        // Brackets alone form an array within an array, which is the JSON shape of a union holding
        // a union.
        QTest::newRow("unions") << QString(deep, QLatin1Char('[')) + QString(deep, QLatin1Char(']'))
                                << "Avro schema is nested too deeply";
        QTest::newRow("a deep default")
            << "{\"type\":\"record\",\"name\":\"R\",\"fields\":[{\"name\":\"f\",\"type\":\"int\",\"default\":"
                + QString(deep, QLatin1Char('[')) + QString(deep, QLatin1Char(']')) + "}]}"
            << "Avro schema is nested too deeply";
        // 150 levels of real types must still parse, so the limit may not be set as low as that.
        QString arrays = QStringLiteral("\"int\"");
        for (int i = 0; i < 150; ++i)
            arrays = QStringLiteral("{\"type\":\"array\",\"items\":%1}").arg(arrays);
        QTest::newRow("150 nested arrays") << arrays << QString();
        // Plain JSON nested 900 deep in a default also parses, which fixes a lower bound for the
        // limit on the text as a whole.
        QTest::newRow("a default nested 900 deep")
            << "{\"type\":\"record\",\"name\":\"R\",\"fields\":[{\"name\":\"f\",\"type\":\"int\",\"default\":"
                + QString(900, QLatin1Char('[')) + QString(900, QLatin1Char(']')) + "}]}"
            << QString();
        // The node quoted in the message is a million characters long. The message must begin with
        // it and yet be cut short, as the size check in the test asks.
        QTest::newRow("a long node in an error") << "{\"fields\":\"" + QString(1000000, QLatin1Char('x')) + "\"}"
                                                 << "No type: {\"fields\":\"xxxxxxxx";
        // The string is never closed, so this fails in the JSON parser and tests that the parser's
        // own quotation of the token is shortened too.
        QTest::newRow("a long token in an error")
            << "{\"type\":\"" + QString(1000000, QLatin1Char('x')) << "Invalid Avro schema JSON: ";
    }

    void schemaNestingIsBoundedBeforeParsing()
    {
        QFETCH(QString, schema);
        QFETCH(QString, failure);
        // Straight, and as the registry serde reads it.
        const QString direct = failureOf([&] { ParsedAvroSchema::parse(schema.toStdString()); });
        auto registry = std::make_shared<FakeSchemaRegistry>();
        registry->add(QStringLiteral("t-value"), 1, SrType::AVRO, schema);
        const SchemaRegistryClient client(registry);
        const QString fetched = failureOf([&] { client.getSchemaById(1); });
        // The client must neither wrap nor replace the error, so both routes give the same text,
        // for the accepted schemas as well.
        QCOMPARE(fetched, direct);
        if (failure.isEmpty()) {
            QCOMPARE(direct, kNoFailure);
            return;
        }
        // Only the start is printed if the check fails, since an unshortened message could be a
        // million characters.
        QVERIFY2(direct.startsWith(failure), qPrintable(direct.left(300)));
        QVERIFY2(direct.size() < 400, qPrintable(direct.left(400)));
    }

    // Two subjects with the same kind of schema, one 100,000 levels deep and one of two levels,
    // are used to serialize the same small text.
    void jsonSchemaNestingIsBounded()
    {
        auto registry = std::make_shared<FakeSchemaRegistry>();
        const int deep = 100000;
        QString schema;
        for (int i = 0; i < deep; ++i)
            schema += QStringLiteral("{\"items\":");
        schema += QStringLiteral("{}") + QString(deep, QLatin1Char('}'));
        registry->add(QStringLiteral("deep-value"), 1, SrType::JSON, schema);
        registry->add(QStringLiteral("plain-value"), 2, SrType::JSON,
            QStringLiteral("{\"type\":\"array\",\"items\":{\"type\":\"array\",\"items\":{\"type\":\"integer\"}}}"));
        SchemaRegistrySerde serde;
        serde.configure({ QStringLiteral("http://registry:8081/") },
            std::make_shared<const SchemaRegistryClient>(registry), QStringLiteral("%1-key"),
            QStringLiteral("%1-value"), false);
        // The text "[[1]]" is only two arrays deep, so the refusal can come only from the depth of
        // the schema.
        const QString failure
            = failureOf([&] { serde.serializer(QStringLiteral("deep"), Target::VALUE)(QStringLiteral("[[1]]")); });
        QVERIFY2(failure.contains(QLatin1String("nested deeper than 1000 levels")), qPrintable(failure));
        // The plain schema accepts the same text, framed with id 2 and followed by the JSON
        // itself.
        QCOMPARE(serde.serializer(QStringLiteral("plain"), Target::VALUE)(QStringLiteral("[[1]]")),
            QByteArray::fromHex("0000000002") + "[[1]]");
    }

    void referencesAreFetchedOncePerResolution()
    {
        // Two subjects per level, each naming both of the level below: a diamond
        // 12 levels deep that reaches the bottom by 2^12 paths.
        const int levels = 12;
        auto registry = std::make_shared<FakeSchemaRegistry>();
        // Subjects are named in lower case, "a0" to "b12", and the records in them in upper case,
        // "A0" to "B12".
        const auto subject
            = [](char side, int level) { return QStringLiteral("%1%2").arg(QLatin1Char(side)).arg(level); };
        // Lists both subjects of a level, so a schema one level up gets two references, each fixed
        // to version 1.
        const auto references = [&](int level) {
            QList<SchemaReference> below;
            for (const char side : { 'a', 'b' })
                below << SchemaReference().name(subject(side, level)).subject(subject(side, level)).version(1);
            return below;
        };
        for (int level = 0; level <= levels; ++level) {
            for (const char side : { 'a', 'b' }) {
                // Level 0 has no fields and ends the chain. Above it, a record needs both records
                // of the level below, so parsing works only once those are known.
                const QString fields = level == 0
                    ? QString()
                    : QStringLiteral("{\"name\":\"a\",\"type\":\"%1\"},{\"name\":\"b\","
                                     "\"type\":\"%2\"}")
                          .arg(subject('a', level - 1).toUpper(), subject('b', level - 1).toUpper());
                // The id 100 + 2 * level, plus one for side b, is different for each subject and
                // runs from 100 to 125. It stays clear of id 1, used by the top schema.
                registry->add(subject(side, level), 100 + 2 * level + (side == 'b'), SrType::AVRO,
                    QStringLiteral("{\"type\":\"record\",\"name\":\"%1\",\"fields\":[%2]}")
                        .arg(subject(side, level).toUpper(), fields),
                    level == 0 ? QList<SchemaReference>() : references(level - 1));
            }
        }
        registry->add(QStringLiteral("top"), 1, SrType::AVRO,
            QStringLiteral("{\"type\":\"record\",\"name\":\"Top\",\"fields\":[{\"name\":\"x\",\"type\":\"A%1\"}]}")
                .arg(levels),
            references(levels));
        const SchemaRegistryClient client(registry);
        const auto parsed = client.getSchemaById(1);
        // Thirteen levels of two subjects make 26 fetches. Following each path anew would instead
        // double the fetches at each level.
        QCOMPARE(registry->subjectVersionCalls, 2 * (levels + 1));
        QCOMPARE(parsed->dependencies.size(), size_t(2 * (levels + 1)));
        // The order matters as well as the number: the list starts at the bottom of the diamond
        // and ends at its top, so what a schema names stands before it.
        QCOMPARE(parsed->dependencies.front().first, std::string("a0"));
        QCOMPARE(parsed->dependencies.back().first, std::string("b12"));
        QVERIFY(parsed->avro);
    }

    // Two schemas exceed two different limits, one by the number of references and one by their
    // total size. The call counts show that fetching stops when a limit is reached.
    void referencesAreBoundedAsTheyCome()
    {
        auto registry = std::make_shared<FakeSchemaRegistry>();
        // Many distinct references.
        QList<SchemaReference> many;
        // The loop includes its upper bound and so makes one reference more than is allowed.
        for (int i = 0; i <= SchemaRegistryClient::kMaxReferences; ++i) {
            const QString name = QStringLiteral("s%1").arg(i);
            registry->add(name, 1000 + i, SrType::AVRO,
                QStringLiteral("{\"type\":\"record\",\"name\":\"S%1\",\"fields\":[]}").arg(i));
            many << SchemaReference().name(name).subject(name).version(1);
        }
        // The schema is a plain int that uses none of its references, so the refusal depends on
        // the list and not on what the type needs.
        registry->add(QStringLiteral("many"), 1, SrType::AVRO, QStringLiteral("\"int\""), many);
        // Large references: the size check stops the fetching.
        QList<SchemaReference> large;
        // Each of the 20 texts is a little over 1 MiB because of its doc, which makes about 20 MiB
        // against a limit of 8 MiB.
        for (int i = 0; i < 20; ++i) {
            const QString name = QStringLiteral("l%1").arg(i);
            registry->add(name, 2000 + i, SrType::AVRO,
                QStringLiteral("{\"type\":\"record\",\"name\":\"L%1\",\"doc\":\"%2\",\"fields\":[]}")
                    .arg(i)
                    .arg(QString(1024 * 1024, QLatin1Char('d'))));
            large << SchemaReference().name(name).subject(name).version(1);
        }
        registry->add(QStringLiteral("large"), 2, SrType::AVRO, QStringLiteral("\"int\""), large);
        const SchemaRegistryClient client(registry);

        QCOMPARE(failureOf([&] { client.getSchemaById(1); }), QStringLiteral("Schema 1 has more than 1000 references"));
        // Exactly the allowed number was fetched, so the one that is too many costs no request.
        QCOMPARE(registry->subjectVersionCalls, SchemaRegistryClient::kMaxReferences);
        // Reset so that the next count belongs to the second schema alone.
        registry->subjectVersionCalls = 0;
        QCOMPARE(failureOf([&] { client.getSchemaById(2); }),
            QStringLiteral("Schema 2 with its references is larger than 8388608 bytes"));
        // Seven texts stay under 8,388,608 bytes and the eighth crosses it. The remaining 12 are
        // never asked for.
        QCOMPARE(registry->subjectVersionCalls, 8);
    }
};

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included below for the test to link. The guiless main is enough because no widget or window is
// used.
QTEST_GUILESS_MAIN(tst_RegistryDataBounds)
#include "tst_RegistryDataBounds.moc"
