/*
 * Pins down the JSON form, enum texts, equality and hash codes of the schema registry records.
 * Answers are parsed from literal JSON and read through getters, while requests are built with
 * chained setters and compared as dumped text, so property order and explicit nulls count. Much of
 * the detail concerns absent values: a missing property, a null and an empty list can lead to
 * different results. Each slot builds its own objects and depends on no other slot.
 */
#include "model/sr/Compatibility.h"
#include "model/sr/CompatibilityCheckResponse.h"
#include "model/sr/CompatibilityConfig.h"
#include "model/sr/CompatibilityLevelChange.h"
#include "model/sr/NewSubject.h"
#include "model/sr/SchemaSubject.h"
#include "model/sr/SchemaType.h"
#include "model/sr/SubjectId.h"

#include <QtTest/QtTest>

using namespace orvanta::pt::sr::model;
using Json = nlohmann::ordered_json;

class tst_SrRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void enumerationsReadTheirExactValues()
    {
        const QStringList names
            = { "BACKWARD", "BACKWARD_TRANSITIVE", "FORWARD", "FORWARD_TRANSITIVE", "FULL", "FULL_TRANSITIVE", "NONE" };
        // Comparing sizes first makes a new or removed level fail here, before the loop indexes
        // both lists by the same position. The order of the values is fixed as well.
        QCOMPARE(compatibilityValues().size(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(getValue(compatibilityValues()[i]), names[i]);
            QVERIFY(compatibilityFromValue(names[i]) == compatibilityValues()[i]);
        }
        QVERIFY(schemaTypeFromValue(QStringLiteral("PROTOBUF")) == SchemaType::PROTOBUF);
        QCOMPARE(toString(SchemaType::JSON), QStringLiteral("JSON"));
    }

    // Matching is exact: case counts, surrounding space is not trimmed, and an absent text is
    // refused and reported as 'null'.
    void enumerationsRefuseOtherTexts_data()
    {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<QString>("message");
        // QtTest turns a streamed string literal into a QString, which is why the message fits its
        // column without a wrapper, while the optional has to be spelled out.
        QTest::newRow("lower case") << std::optional<QString>("forward") << "Unexpected value 'forward'";
        QTest::newRow("absent") << std::optional<QString>() << "Unexpected value 'null'";
        QTest::newRow("blank") << std::optional<QString>(" FULL") << "Unexpected value ' FULL'";
    }

    void enumerationsRefuseOtherTexts()
    {
        QFETCH(std::optional<QString>, text);
        QFETCH(QString, message);
        try {
            compatibilityFromValue(text);
            // Reached only if the text was accepted. QFAIL records the failure and leaves the
            // slot, so the check on schemaTypeFromValue is then skipped.
            QFAIL("no failure");
        } catch (const std::invalid_argument& e) {
            QCOMPARE(QString::fromUtf8(e.what()), message);
        }
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, schemaTypeFromValue(text));
    }

    void readsAnswersIgnoringUnknownProperties()
    {
        const auto config = CompatibilityConfig::fromJson(Json::parse("{\"compatibilityLevel\":\"FORWARD\"}"));
        QVERIFY(config.getCompatibilityLevel() == Compatibility::FORWARD);
        const auto extra = CompatibilityConfig::fromJson(
            Json::parse("{\"compatibilityLevel\":\"FORWARD\",\"normalize\":false,\"x\":{\"y\":[1]}}"));
        // Equality with the plain answer shows that the unknown properties are neither stored nor
        // compared.
        QCOMPARE(extra, config);
        // An empty object is a valid answer: the level is simply unset, whereas a level of the
        // wrong type or with an unknown text throws.
        QVERIFY(!CompatibilityConfig::fromJson(Json::object()).getCompatibilityLevel());
        const auto check
            = CompatibilityCheckResponse::fromJson(Json::parse("{\"is_compatible\":true,\"messages\":[]}"));
        QCOMPARE(check.getIsCompatible(), true);
        QCOMPARE(check.getMessages(), QList<QString>());
        // A message that is not a text is kept as its compact JSON, so the object item becomes the
        // text {"a":1} instead of failing the whole answer.
        const auto refused = CompatibilityCheckResponse::fromJson(
            Json::parse("{\"is_compatible\":false,\"messages\":[\"READER_FIELD_MISSING_DEFAULT_VALUE\",{\"a\":1}]}"));
        QCOMPARE(refused.getMessages(), QList<QString>({ "READER_FIELD_MISSING_DEFAULT_VALUE", "{\"a\":1}" }));
        QVERIFY(!CompatibilityCheckResponse::fromJson(Json::object()).getIsCompatible());
        // A missing list stays absent, unlike the empty list read from [] above.
        QVERIFY(!CompatibilityCheckResponse::fromJson(Json::object()).getMessages());
        QCOMPARE(SubjectId::fromJson(Json::parse("{\"id\":42}")).getId(), 42);
    }

    void refusesAnswersOfTheWrongShape_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("unknown level") << QByteArray("{\"compatibilityLevel\":\"SIDEWAYS\"}");
        QTest::newRow("level not a text") << QByteArray("{\"compatibilityLevel\":3}");
        QTest::newRow("not an object") << QByteArray("[\"FULL\"]");
    }

    void refusesAnswersOfTheWrongShape()
    {
        QFETCH(QByteArray, json);
        // The rows must be well-formed JSON, since nlohmann's own parse and type errors do not
        // derive from std::invalid_argument and would fail this check. The refusal therefore has
        // to come from fromJson as that standard type.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, CompatibilityConfig::fromJson(Json::parse(json.toStdString())));
    }

    void writesRequestsInDeclaredOrderWithNulls()
    {
        NewSubject subject;
        subject.schema(QStringLiteral("\"string\"")).schemaType(SchemaType::AVRO);
        // The comparison is on raw text, which works because ordered_json keeps insertion order.
        // References were never set and still appear as [].
        QCOMPARE(QString::fromStdString(subject.toJson().dump()),
            QStringLiteral("{\"schema\":\"\\\"string\\\"\",\"schemaType\":\"AVRO\",\"references\":[]}"));
        // Clearing the type must write an explicit null; the property is not dropped.
        subject.setSchemaType(std::nullopt);
        QCOMPARE(QString::fromStdString(subject.toJson().dump()),
            QStringLiteral("{\"schema\":\"\\\"string\\\"\",\"schemaType\":null,\"references\":[]}"));

        QCOMPARE(QString::fromStdString(CompatibilityLevelChange().compatibility(Compatibility::NONE).toJson().dump()),
            QStringLiteral("{\"compatibility\":\"NONE\"}"));
        QCOMPARE(QString::fromStdString(SchemaReference().name("a.proto").toJson().dump()),
            QStringLiteral("{\"name\":\"a.proto\",\"subject\":null,\"version\":null}"));
    }

    void schemaSubjectKeepsThreeStatesOfReferences()
    {
        // The numeric version 3 is read as the text "3", so numbers and words such as latest share
        // one type. With no references property the list is empty, not absent.
        const auto missing
            = SchemaSubject::fromJson(Json::parse("{\"subject\":\"s\",\"version\":3,\"id\":7,\"schema\":\"{}\"}"));
        QCOMPARE(missing.getVersion(), QStringLiteral("3"));
        QVERIFY(!missing.getSchemaType());
        QCOMPARE(missing.getReferences(), QList<SchemaReference> {});

        // An explicit null, by contrast, makes the list absent. Code reading references must
        // therefore check has_value() before using it.
        const auto nulled = SchemaSubject::fromJson(Json::parse("{\"subject\":\"s\",\"references\":null}"));
        QVERIFY(!nulled.getReferences().has_value());

        const auto given = SchemaSubject::fromJson(
            Json::parse("{\"subject\":\"s\",\"version\":\"latest\",\"schemaType\":\"PROTOBUF\", "
                        "\"references\":[{\"name\":\"dep.proto\",\"subject\":\"dep\",\"version\":2}]}"));
        QCOMPARE(given.getVersion(), QStringLiteral("latest"));
        QVERIFY(given.getSchemaType() == SchemaType::PROTOBUF);
        QCOMPARE(given.getReferences()->size(), 1);
        QCOMPARE(given.getReferences()->first().getVersion(), 2);
        // The given subject has no id or schema, so the round trip also shows that unset fields
        // stay unset after being written and read again.
        QCOMPARE(SchemaSubject::fromJson(given.toJson()), given);

        SchemaSubject absentList;
        absentList.setReferences(std::nullopt);
        // Adding to an absent list must create it first; the result holds just the new item.
        absentList.addReferencesItem(SchemaReference().name("x"));
        QCOMPARE(absentList.getReferences()->size(), 1);
    }

    // Hash codes are fixed numbers, so adding, removing or reordering hashed fields changes the
    // results. For the reference named "a", 31 + 97 = 128, then the unset subject and version each
    // add 0: 128 * 31 = 3968 and 3968 * 31 = 123008.
    void equalityAndHashCoverEveryField()
    {
        // Builds a fresh object on each call, so the comparisons below go by field values and not
        // by identity.
        auto make = [] {
            SchemaSubject s;
            s.subject("orders-value").version("1").id(5).schema("{}").schemaType(SchemaType::JSON);
            return s;
        };
        QCOMPARE(make(), make());
        QCOMPARE(make().hashCode(), make().hashCode());
        SchemaSubject other = make();
        // Only the id changes, from 5 to unset, which must be enough to alter both equality and
        // the hash.
        other.setId(std::nullopt);
        QVERIFY(other != make());
        QVERIFY(other.hashCode() != make().hashCode());
        // h = 31 * h + hash, from 1; a Java text hash for "a" is 97.
        QCOMPARE(SchemaReference().name("a").hashCode(), ((31 + 97) * 31 + 0) * 31 + 0);
        // 1231 is Java's hash for true, giving 1262 in a single step. The unset messages list must
        // add no step of its own, as another multiplication by 31 would give 39122.
        QCOMPARE(CompatibilityCheckResponse().isCompatible(true).hashCode(), 31 + 1231);
    }
};

QTEST_GUILESS_MAIN(tst_SrRecords)
#include "tst_SrRecords.moc"
