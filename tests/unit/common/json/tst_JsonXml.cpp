/*
 * Tests the helpers that recognise, parse, lay out and convert JSON and XML text, along with the
 * expiring cache. Most cases are tables that pair an input with the exact result expected, so a
 * changed space or line break in the output fails a row. Other tests check errors: which exception
 * type arrives, what message it carries, and that bad or extremely deep input is refused in an
 * orderly way. Repeated reads of one text are compared by pointer, which shows that the parsed
 * result is shared and not built again.
 */
#include "common/json/JsonErrorInfo.h"
#include "common/json/VeCachedObjectMapper.h"
#include "common/json/VeCachedXmlDocumentHelper.h"
#include "common/json/VeKnownTypeFormatUtils.h"
#include "common/json/VeSerializationUtils.h"
#include "common/json/VeStringTypeUtil.h"
#include "common/util/ExpiringCache.h"

#include <QtTest/QTest>
#include <atomic>
#include <thread>

using namespace orvanta::common::json;
using orvanta::common::exception::CausedException;

// Lets the enum be stored in a QVariant, which the test table columns and QFETCH rely on.
Q_DECLARE_METATYPE(orvanta::common::json::DetectedStringType)

namespace {

struct Release
{
    QString name;
    QString version;
};

// The JSON library finds this function by argument-dependent lookup, so it must stay in the same
// namespace as Release. Unknown members are refused first; at() then throws for a missing member
// and get() for one that isn't a string.
void from_json(const Json& json, Release& release)
{
    VeSerializationUtils::requireKnownMembers(json, { "name", "version" });
    release.name = QString::fromStdString(json.at("name").get<std::string>());
    release.version = QString::fromStdString(json.at("version").get<std::string>());
}

} // namespace

class JsonXmlTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void detection_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<DetectedStringType>("expected");
        using T = DetectedStringType;
        QTest::newRow("empty") << QByteArray() << T::STRING;
        QTest::newRow("empty object") << QByteArray("{}") << T::JSON;
        QTest::newRow("array of numbers") << QByteArray("[1, 2]") << T::JSON;
        // A lone number, quoted text, true and null are valid JSON, yet they count as plain text:
        // only objects and arrays are detected as JSON.
        QTest::newRow("bare number") << QByteArray("42") << T::STRING;
        QTest::newRow("quoted text") << QByteArray("\"text\"") << T::STRING;
        QTest::newRow("true") << QByteArray("true") << T::STRING;
        QTest::newRow("null") << QByteArray("null") << T::STRING;
        // Trailing text is not dropped: the whole text is not one JSON value.
        QTest::newRow("object then words") << QByteArray("{} and more") << T::STRING;
        QTest::newRow("xml with child") << QByteArray("<a><b>x</b></a>") << T::XML;
        QTest::newRow("unclosed tag") << QByteArray("<a>") << T::STRING;
        // The length is given because the text starts with a zero byte; without it QByteArray
        // would stop there and be empty. The 8 counts that byte and the seven characters after it.
        QTest::newRow("leading zero byte") << QByteArray("\0{\"a\":1}", 8) << T::BINARY;
        // Nine printable characters out of ten are not enough for text. The next row has the same
        // length with all ten printable and is a string.
        QTest::newRow("nine of ten printable") << QByteArray("abcdefghi\x01") << T::BINARY;
        QTest::newRow("ten of ten printable") << QByteArray("abcdefghij") << T::STRING;
        // Letters outside ASCII must count as printable, although each takes more than one byte in
        // UTF-8.
        QTest::newRow("accented text") << QString("éàüöäßçñøå").toUtf8() << T::STRING;
        QTest::newRow("cyrillic") << QString("Привет мир").toUtf8() << T::STRING;
        // These bytes aren't valid UTF-8, where 0xff and 0xfe never occur.
        QTest::newRow("random high bytes") << QByteArray("\xff\xfe\x80\x81\x90\xa0\xb0\xc0\xd0\xe0") << T::BINARY;
        QTest::newRow("external entity not loaded")
            << QByteArray("<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>&x;</a>") << T::XML;
    }

    void detection()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(DetectedStringType, expected);
        QCOMPARE(VeStringTypeUtil::getDetectedType(bytes), expected);
    }

    void externalEntityIsNeverResolved()
    {
        const auto document = VeCachedXmlDocumentHelper::instance().parseText(
            "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/hostname\">]><a>&x;</a>");
        // The reference to the outside file is accepted but adds no text, so nothing of that file
        // reaches the document.
        QVERIFY(document->documentElement().text().isEmpty());
        QVERIFY_THROWS_EXCEPTION(XmlParseException, VeCachedXmlDocumentHelper::instance().parseText("<a>"));
        // Empty text is an error for the parser, whereas the XML formatter further down gives
        // empty text back.
        QVERIFY_THROWS_EXCEPTION(XmlParseException, VeCachedXmlDocumentHelper::instance().parseText(""));
    }

    void readTreeCachesAndReportsParserMessage()
    {
        auto& mapper = VeCachedObjectMapper::instance();
        const auto first = mapper.readTree(R"({"a": [1, 2]})");
        // Equal text must return the very same tree, not just an equal one, which proves the cache
        // was used.
        QCOMPARE(mapper.readTree(R"({"a": [1, 2]})").get(), first.get());
        // Blank text isn't an error here: the caller gets a discarded value and has to check for
        // it.
        QVERIFY(mapper.readTree("   ")->is_discarded());
        try {
            mapper.readTree("{\n  \"a\": x}");
            QFAIL("no error");
        } catch (const JsonProcessingException& e) {
            QVERIFY(!e.message().contains("line"));
            QCOMPARE(e.line(), 2);
            QVERIFY(e.column() > 0);
        }
        QVERIFY(!VeStringTypeUtil::isValidJson("{\"a\":", false));
        // The flag decides about bare values: "1" passes when it is false and is refused when it
        // is true.
        QVERIFY(VeStringTypeUtil::isValidJson("1", false));
        QVERIFY(!VeStringTypeUtil::isValidJson("1", true));
    }

    void prettyPrintJson_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << "";
        // Text of nothing but whitespace comes back unchanged, not trimmed.
        QTest::newRow("blanks and line breaks") << "  \r\n \n "
                                                << "  \r\n \n ";
        QTest::newRow("member order kept") << R"({"b":1,"a":2})"
                                           << "{\n  \"b\": 1,\n  \"a\": 2\n}";
        // Numbers must be carried over as written. Going through a double would turn 1.10 into 1.1
        // and lose digits of the long integer.
        QTest::newRow("decimal digits kept") << R"({"v":1.10,"big":123456789012345678901234567890})"
                                             << "{\n  \"v\": 1.10,\n  \"big\": 123456789012345678901234567890\n}";
        // The second "a" replaces the value 1 with 3 but keeps the first position, so "a" still
        // comes before "b".
        QTest::newRow("repeated member keeps last value in first place") << R"({"a":1,"b":2,"a":3})"
                                                                         << "{\n  \"a\": 3,\n  \"b\": 2\n}";
        QTest::newRow("nested and empty")
            << "{\"x\":[1,{\"y\":\"ä\\n\"}],\n\"e\":{},\"f\":[]}"
            << "{\n  \"x\": [\n    1,\n    {\n      \"y\": \"ä\\n\"\n    }\n  ],\n  \"e\": {},\n  \"f\": []\n}";
        // Repeats are looked for within one object only; the same name in a sibling or nested
        // object is a different member.
        QTest::newRow("same names in other objects")
            << R"([{"a":1},{"a":{"a":[]}}])"
            << "[\n  {\n    \"a\": 1\n  },\n  {\n    \"a\": {\n      \"a\": []\n    }\n  }\n]";
        QTest::newRow("names differing by escapes") << "{\"a\\\"\":1,\"a\\\\\":2,\"\\u00e9\":3,\"é\":4}"
                                                    << "{\n  \"a\\\"\": 1,\n  \"a\\\\\": 2,\n  \"é\": 4\n}";
        // Many members: the repeat is found past the first few names too.
        QString many = QStringLiteral("{");
        QString laidOut = QStringLiteral("{\n");
        // Input and expected layout grow side by side. The layout already holds 99 for k3, the
        // value that the repeated member added below has to win with.
        for (int i = 0; i < 40; ++i) {
            many += QStringLiteral("\"k%1\":%1,").arg(i);
            laidOut += QStringLiteral("  \"k%1\": %2,\n").arg(i).arg(i == 3 ? 99 : i);
        }
        // Cutting two characters removes the comma and line break after the last member.
        QTest::newRow("many members, one repeated")
            << many + QStringLiteral("\"k3\":99}") << laidOut.chopped(2) + QStringLiteral("\n}");
        // Without the repeat, k3 keeps its own value 3. The replacement hits nothing else because
        // the other names and values stop at 39, and since it changes laidOut in place, this row
        // must come after the previous one.
        QTest::newRow("many members") << many.chopped(1) + QStringLiteral("}")
                                      << laidOut.replace(QStringLiteral("99"), QStringLiteral("3")).chopped(2)
                + QStringLiteral("\n}");
    }

    void prettyPrintJson()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(VeKnownTypeFormatUtils::prettyPrintJson(input), expected);
    }

    void prettyPrintJsonFailsEveryTimeOnBadText()
    {
        // The second round uses the same text, so a failure remembered from the first must not
        // come back as a result or as a different error.
        for (int i = 0; i < 2; ++i) {
            try {
                VeKnownTypeFormatUtils::prettyPrintJson("{\"a\": nope}");
                QFAIL("no error");
            } catch (const CausedException& e) {
                QCOMPARE(e.message(), QStringLiteral("Error occurred while formatting JSON"));
                QVERIFY(e.cause());
            }
        }
        QVERIFY_THROWS_EXCEPTION(CausedException, VeKnownTypeFormatUtils::prettyPrintJson("{} trailing words"));
        // A line break between digits separates two values; it never joins them into one number.
        QVERIFY_THROWS_EXCEPTION(CausedException, VeKnownTypeFormatUtils::prettyPrintJson("12\n34"));
        // Between tokens, line breaks of either style are ordinary whitespace and leave no trace
        // in the layout.
        QCOMPARE(VeKnownTypeFormatUtils::prettyPrintJson("{\"a\":\r\n[1,\n2]}"),
            QStringLiteral("{\n  \"a\": [\n    1,\n    2\n  ]\n}"));
    }

    void prettyPrintXml_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // The output is a string laid out anew, so the declared encoding changes to UTF-8. The
        // blank lines between elements go, and each level is indented by four spaces.
        QTest::newRow("declaration rewritten as UTF-8")
            << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>\n\n<b>x</b></a>"
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\n    <b>x</b>\n</a>\n";
        // No declaration is added where there was none. Text is trimmed and its inner runs of
        // blanks shrink to one, so "  t  u " becomes "t u", and an element holding only text stays
        // on one line.
        QTest::newRow("no declaration")
            << "<a><b><c/></b><d k=\"v &amp; w\">  t  u </d></a>"
            << "<a>\n    <b>\n        <c/>\n    </b>\n    <d k=\"v &amp; w\">t u</d>\n</a>\n";
        QTest::newRow("line break inside text is whitespace") << "<a>one\ntwo</a>"
                                                              << "<a>one two</a>\n";
        QTest::newRow("empty") << ""
                               << "";
    }

    void prettyPrintXml()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(VeKnownTypeFormatUtils::prettyPrintXml(input), expected);
    }

    void prettyPrintXmlFailsOnBadText()
    {
        try {
            VeKnownTypeFormatUtils::prettyPrintXml("<a><b></a>");
            QFAIL("no error");
        } catch (const CausedException& e) {
            QCOMPARE(e.message(), QStringLiteral("Error occurred while formatting XML"));
        }
    }

    void fromJsonStringReadsTypesStrictly()
    {
        const Release release = VeSerializationUtils::fromJsonString<Release>(R"({"name":"n","version":"1.2"})");
        QCOMPARE(release.version, QStringLiteral("1.2"));
        // An unknown member, broken JSON and a member of the wrong type all surface as the same
        // exception type, so callers need to catch only one.
        QVERIFY_THROWS_EXCEPTION(DeserializationException,
            VeSerializationUtils::fromJsonString<Release>(R"({"name":"n","version":"1","extra":1})"));
        QVERIFY_THROWS_EXCEPTION(DeserializationException, VeSerializationUtils::fromJsonString<Release>("{"));
        QVERIFY_THROWS_EXCEPTION(
            DeserializationException, VeSerializationUtils::fromJsonString<Release>("{\"name\":1}"));
        const auto cached = VeCachedObjectMapper::instance().readValue<Release>(R"({"name":"a","version":"b"})");
        // Typed reads are cached as well: both calls return the same object, so its users share
        // it.
        QCOMPARE(
            VeCachedObjectMapper::instance().readValue<Release>(R"({"name":"a","version":"b"})").get(), cached.get());
    }

    // Both texts are well formed, so their depth of 100000 levels is the only ground for refusal.
    // A parser that recursed without a limit would run out of stack and end the whole test
    // program.
    void deepNestingIsRefusedNotCrashedOn()
    {
        const QString deepJson = QString(100000, QLatin1Char('[')) + QString(100000, QLatin1Char(']'));
        QVERIFY_THROWS_EXCEPTION(CausedException, VeKnownTypeFormatUtils::prettyPrintJson(deepJson));
        QVERIFY(!VeStringTypeUtil::isValidJson(deepJson, false));
        QString deepXml;
        for (int i = 0; i < 100000; ++i) {
            deepXml += QStringLiteral("<a>");
        }
        for (int i = 0; i < 100000; ++i) {
            deepXml += QStringLiteral("</a>");
        }
        QVERIFY(!VeStringTypeUtil::isValidXml(deepXml));
        QVERIFY_THROWS_EXCEPTION(CausedException, VeKnownTypeFormatUtils::prettyPrintXml(deepXml));
        // Detection must not throw on such input either; what can't be parsed as JSON is treated
        // as plain text.
        QCOMPARE(VeStringTypeUtil::getDetectedType(deepJson.toUtf8()), DetectedStringType::STRING);
    }

    void jsonErrorInfoTextForm()
    {
        // A null string is printed as the word null inside the quotes.
        QCOMPARE(JsonErrorInfo(3, 7, "bad", QString()).toString(),
            QStringLiteral("JsonErrorInfo{lineNumber=3, columnNumber=7, message='bad', invalidToken='null'}"));
    }

    void cacheEvictsLeastRecentlyUsedAndComputesOnce()
    {
        orvanta::common::util::ExpiringCache<int, int> cache(2);
        cache.put(1, 1);
        cache.put(2, 2);
        // This lookup is part of the setup: it makes 1 the more recently used entry, so that
        // adding a third to a cache of two pushes out 2 and not 1.
        QVERIFY(cache.getIfPresent(1));
        cache.put(3, 3);
        QVERIFY(cache.getIfPresent(1));
        QVERIFY(!cache.getIfPresent(2));

        orvanta::common::util::ExpiringCache<int, int> shared(10);
        std::atomic<int> computed { 0 };
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i) {
            threads.emplace_back([&] {
                shared.get(7, [&] {
                    ++computed;
                    // The pause keeps the computation running while the other threads ask for the
                    // same key. They have to wait for its result instead of starting their own.
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    return 49;
                });
            });
        }
        for (auto& t : threads) {
            // All threads must have ended before the counter is read, and before the cache and
            // counter they refer to are destroyed.
            t.join();
        }
        QCOMPARE(computed.load(), 1);

        orvanta::common::util::ExpiringCache<int, int> expiring(10, std::chrono::milliseconds(20));
        expiring.put(1, 1);
        // Waits twice the lifetime of 20 milliseconds, so the entry has expired by the lookup even
        // if the timer is slightly off.
        QTest::qWait(40);
        QVERIFY(!expiring.getIfPresent(1));
    }
};

QTEST_GUILESS_MAIN(JsonXmlTest)
#include "tst_JsonXml.moc"
