/*
 * Pins down the exact texts, equality, hashes and name lookups that the ORVANTA_ macros give to
 * enumerations, transfer objects, built values and records, and the messages and causes of the
 * exception classes. The sample namespace declares small types by handing field lists to those
 * macros; the test slots then fill instances and compare toString() with literal strings, so a
 * changed space or separator fails a test. Field values inside an object follow the same text
 * rules as the single values in leafTexts_data, which is the place to look first when a longer
 * text differs. The slots share no state and can run in any order.
 */
#include "model/exception/JsonAvroConversionException.h"
#include "model/exception/NotFoundException.h"
#include "model/exception/TopicMetadataException.h"
#include "model/exception/TopicRecreationException.h"
#include "model/exception/ValidationException.h"
#include "model/support/ModelShapes.h"

#include <QtTest/QTest>

namespace sample {

ORVANTA_ENUM(Colour, RED, DARK_GREEN)

enum class Status { ONLINE, OFFLINE };
// Status supplies by hand what Colour gets from its macro. The argument serves only to select this
// overload, so it has no name. The static local is built on the first call and lives until the
// program ends, which keeps the returned reference valid.
inline const orvanta::model::support::EnumNames& enumNamesOf(Status)
{
    static const orvanta::model::support::EnumNames names("ONLINE, OFFLINE");
    return names;
}
// Gives Status a display text that differs from its enumerator name: ONLINE reads "online", both
// alone and as a field of Built. Any value other than ONLINE reads "offline".
inline QString enumText(Status s)
{
    return s == Status::ONLINE ? QStringLiteral("online") : QStringLiteral("offline");
}

class InnerDTO
{
// Each F entry holds the member name, its capitalised form for accessors such as setId, and the
// type. The class writes no access specifier, so the macro has to make the accessors reachable for
// the tests.
#define INNER_FIELDS(F) F(id, Id, std::optional<qint32>) F(tags, Tags, std::optional<QList<QString>>)
    ORVANTA_DTO(InnerDTO, INNER_FIELDS)
#undef INNER_FIELDS
};

class OuterDTO
{
// One field for each shape the text must handle: a plain value, a nested object, a list of objects
// and a map. InnerDTO must be complete before this point, since std::optional stores it by value.
#define OUTER_FIELDS(F)                                                                                                \
    F(name, Name, std::optional<QString>)                                                                              \
    F(inner, Inner, std::optional<InnerDTO>)                                                                           \
    F(list, List, std::optional<QList<InnerDTO>>)                                                                      \
    F(headers, Headers, std::optional<QMap<QString, QString>>)
    ORVANTA_DTO(OuterDTO, OUTER_FIELDS)
#undef OUTER_FIELDS
};

class Built
{
public:
    // Kind has to be declared ahead of the field list, which uses it as a type, and in the public
    // part, because the tests name Built::Kind from outside.
    ORVANTA_NESTED_ENUM(Kind, FIRST, SECOND)
#define BUILT_FIELDS(F)                                                                                                \
    F(name, Name, QString)                                                                                             \
    F(count, Count, qint32)                                                                                            \
    F(flag, Flag, bool)                                                                                                \
    F(leader, Leader, std::optional<qint32>)                                                                           \
    F(kind, Kind, std::optional<Kind>)                                                                                 \
    F(status, Status, Status)                                                                                          \
    F(ratio, Ratio, double)
    ORVANTA_BUILT_VALUE(Built, "Built", BUILT_FIELDS)
#undef BUILT_FIELDS
};

class Rec
{
// The order here is the order in the text: offset first, then colour. The tests read the field
// through offset(), with no "get" in front, unlike getCount() on Built.
#define REC_FIELDS(F) F(offset, Offset, std::optional<qint64>) F(colour, Colour, Colour)
    // The string is the prefix of the text, independent of the C++ class name: Rec prints as
    // "Outer.Rec[...]".
    ORVANTA_RECORD(Rec, "Outer.Rec", REC_FIELDS)
#undef REC_FIELDS
public:
    // The constructor is written by hand while the macro declares the members, so m_offset and
    // m_colour must stay in step with the names in REC_FIELDS.
    Rec(std::optional<qint64> offset, Colour colour)
        : m_offset(offset)
        , m_colour(colour)
    { }
};

} // namespace sample

using namespace sample;
namespace ex = orvanta::pt::exception;
namespace support = orvanta::model::support;

class tst_ModelShapes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void enumNamesAndLookup()
    {
        QCOMPARE(support::enumName(Colour::DARK_GREEN), QStringLiteral("DARK_GREEN"));
        QCOMPARE(support::enumValues<Colour>(), (QList<Colour> { Colour::RED, Colour::DARK_GREEN }));
        // Lookup returns an optional. The match is exact in case, so "RED" is found and "red" on
        // the next line gives nullopt instead of an error.
        QCOMPARE(support::enumFromName<Colour>(QStringLiteral("RED")), std::optional(Colour::RED));
        QCOMPARE(support::enumFromName<Colour>(QStringLiteral("red")), std::nullopt);
        QCOMPARE(support::enumName(Built::Kind::SECOND), QStringLiteral("SECOND"));
        // toText prefers the hand-written enumText: the result is "online", where the enumerator
        // name would be "ONLINE".
        QCOMPARE(support::toText(Status::ONLINE), QStringLiteral("online"));
    }

    // QtTest pairs this slot with leafTexts by the _data suffix and runs leafTexts once per row.
    // The values streamed into a row must match the columns in number and type; a string literal
    // counts as a QString.
    void leafTexts_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absent") << support::toText(std::optional<qint32>()) << "null";
        QTest::newRow("number") << support::toText(std::optional<qint64>(-42)) << "-42";
        QTest::newRow("flag") << support::toText(false) << "false";
        QTest::newRow("list") << support::toText(QList<qint32> { 1, 2 }) << "[1, 2]";
        QTest::newRow("empty list") << support::toText(QList<QString>()) << "[]";
        // QMap iterates in key order, so a=1 comes before b=2 whatever the order of insertion, and
        // the expected text is stable.
        QTest::newRow("map") << support::toText(QMap<QString, qint32> { { "a", 1 }, { "b", 2 } }) << "{a=1, b=2}";
        QTest::newRow("nested absent in map")
            << support::toText(QMap<QString, std::optional<QString>> { { "k", std::nullopt } }) << "{k=null}";
        // A whole double keeps its ".0", which sets 16.0 apart from the integer 16 in the text.
        QTest::newRow("whole double") << support::toText(16.0) << "16.0";
        QTest::newRow("fraction double") << support::toText(6.25) << "6.25";
        // A variant is printed by what it holds, so the map inside it looks like a plain QMap, and
        // an invalid variant reads "null".
        QTest::newRow("variant map") << support::toText(QVariant(QVariantMap { { "x", 1 }, { "y", true } }))
                                     << "{x=1, y=true}";
        QTest::newRow("null variant") << support::toText(QVariant()) << "null";
    }
    void leafTexts()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void transferObjectTextIndentsNestedObjects()
    {
        // Nothing has been set, yet each field still gets its line, with "null" as value. The text
        // ends at the brace, without a newline.
        OuterDTO empty;
        QCOMPARE(empty.toString(),
            QStringLiteral("class OuterDTO {\n    name: null\n    inner: null\n    list: null\n    headers: null\n}"));

        InnerDTO inner;
        inner.setId(7);
        inner.setTags(QList<QString> { "a", "b" });
        OuterDTO outer;
        outer.setName(QStringLiteral("n"));
        outer.setInner(inner);
        outer.setList(QList<InnerDTO> { inner });
        outer.setHeaders(QMap<QString, QString> { { "h", "v" } });
        // A nested object's own lines move right by four more spaces: "id: 7" stands at four in
        // InnerDTO's own text and at eight here. Its first line follows the label or the list
        // bracket directly, so it gets no indent of its own.
        QCOMPARE(outer.toString(),
            QStringLiteral("class OuterDTO {\n"
                           "    name: n\n"
                           "    inner: class InnerDTO {\n"
                           "        id: 7\n"
                           "        tags: [a, b]\n"
                           "    }\n"
                           "    list: [class InnerDTO {\n"
                           "        id: 7\n"
                           "        tags: [a, b]\n"
                           "    }]\n"
                           "    headers: {h=v}\n"
                           "}"));
    }

    void transferObjectEquality()
    {
        OuterDTO a;
        OuterDTO b;
        QVERIFY(a == b);
        QCOMPARE(qHash(a), qHash(b));
        // Setting a field on one side alone must break equality; giving the other side the same
        // value restores it.
        a.setName(QStringLiteral("x"));
        QVERIFY(a != b);
        b.setName(QStringLiteral("x"));
        QVERIFY(a == b);
        InnerDTO i1;
        i1.setId(1);
        InnerDTO i2;
        i2.setId(2);
        // The inner objects differ only in id, 1 against 2, so this shows that comparison goes
        // down into nested objects.
        a.setInner(i1);
        b.setInner(i2);
        QVERIFY(a != b);
        b.setInner(i1);
        QVERIFY(a == b);
        QCOMPARE(a.hashValue(), b.hashValue());
    }

    void builderAndValueTexts()
    {
        auto builder = Built::builder();
        // An untouched builder shows the defaults: empty name, zero, false, null for the
        // optionals, and online, the first enumerator, for status.
        QCOMPARE(builder.toString(),
            QStringLiteral("Built.BuiltBuilder(name=, count=0, flag=false, leader=null, kind=null, status=online, "
                           "ratio=0.0)"));
        // leader is left out on purpose. build() must accept that and carry the absent value
        // through to the text and to getLeader().
        const Built built
            = builder.name("t").count(3).flag(true).kind(Built::Kind::FIRST).status(Status::OFFLINE).ratio(1.5).build();
        QCOMPARE(built.toString(),
            QStringLiteral("Built(name=t, count=3, flag=true, leader=null, kind=FIRST, status=offline, ratio=1.5)"));
        QCOMPARE(built.getCount(), 3);
        QVERIFY(!built.getLeader().has_value());

        // A second builder with the same values gives an independent object, so equality and hash
        // must come from the fields and not from identity.
        const Built same = Built::builder()
                               .name("t")
                               .count(3)
                               .flag(true)
                               .kind(Built::Kind::FIRST)
                               .status(Status::OFFLINE)
                               .ratio(1.5)
                               .build();
        QVERIFY(built == same);
        QCOMPARE(qHash(built), qHash(same));
        // Differs from built in flag alone, so a comparison that skipped that field would fail the
        // check below.
        const Built other = Built::builder()
                                .name("t")
                                .count(3)
                                .flag(false)
                                .kind(Built::Kind::FIRST)
                                .status(Status::OFFLINE)
                                .ratio(1.5)
                                .build();
        QVERIFY(built != other);
    }

    void recordText()
    {
        const Rec rec(42, Colour::RED);
        QCOMPARE(rec.toString(), QStringLiteral("Outer.Rec[offset=42, colour=RED]"));
        QCOMPARE(rec.offset(), std::optional<qint64>(42));
        QVERIFY(rec == Rec(42, Colour::RED));
        QVERIFY(rec != Rec(std::nullopt, Colour::RED));
        QCOMPARE(Rec(std::nullopt, Colour::DARK_GREEN).toString(),
            QStringLiteral("Outer.Rec[offset=null, colour=DARK_GREEN]"));
    }

    void exceptionFamily()
    {
        const ex::TopicRecreationException recreation(QStringLiteral("orders"), 60);
        QCOMPARE(recreation.message(),
            QStringLiteral("Can't create topic 'orders' in 60 seconds: topic deletion is still in progress"));
        // what() returns bytes, and reading them as UTF-8 must give back the same message.
        QCOMPARE(QString::fromUtf8(recreation.what()), recreation.message());

        // A conversion failure is handled wherever validation failures are.
        bool caught = false;
        // The catch names the base class, so it depends on the conversion exception deriving from
        // ValidationException. Comparing the message also shows that the text survives being
        // caught as the base.
        try {
            throw ex::JsonAvroConversionException(QStringLiteral("bad"));
        } catch (const ex::ValidationException& e) {
            caught = e.message() == QStringLiteral("bad");
        }
        QVERIFY(caught);

        const std::exception_ptr cause = std::make_exception_ptr(ex::NotFoundException(QStringLiteral("inner")));
        const ex::TopicMetadataException metadata(QStringLiteral("inner"), cause);
        // Two exception_ptr compare equal when they refer to the same exception object, so the
        // cause must be kept as given and not rebuilt. Without a cause the pointer is null and
        // tests as false.
        QVERIFY(metadata.cause() == cause);
        QCOMPARE(metadata.message(), QStringLiteral("inner"));
        QVERIFY(!ex::TopicMetadataException(QStringLiteral("x")).cause());

        // The text is the class name without its namespace, a colon and the message.
        QCOMPARE(support::toText(cause), QStringLiteral("NotFoundException: inner"));
    }
};

QTEST_APPLESS_MAIN(tst_ModelShapes)
#include "tst_ModelShapes.moc"
