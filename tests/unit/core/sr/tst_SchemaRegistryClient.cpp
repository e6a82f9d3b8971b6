/*
 * Tests the schema registry client, the factory that configures it and the service on top of it.
 * The client tests speak real HTTP to a LoopbackHttpServer and judge by the requests it recorded,
 * while the service tests put FakeRegistry in the client's place and compare the calls it logged,
 * in order. A refusal's status, body and message are followed from the wire into the client's
 * exception, and from there into the exception the service throws. The connection reuse switch and
 * the http_proxy variable hold for the whole process, so a change to either reaches later tests
 * until it is set back.
 */
#include "LoopbackHttpServer.h"
#include "common/preferences/ProxyPreferences.h"
#include "logic/cluster/ClusterFactoryHelper.h"
#include "model/cluster/ClusterContext.h"
#include "model/exception/SchemaCompatibilityException.h"
#include "model/exception/SchemaNotFoundException.h"
#include "model/exception/ValidationException.h"
#include "preferences/KafkaPreferences.h"
#include "pt/emitter/PollingSettings.h"
#include "pt/service/SchemaRegistryService.h"
#include "pt/sr/api/FeignClientConfigurator.h"
#include "pt/sr/api/HttpStatusException.h"
#include "pt/sr/api/KafkaSrClientApi.h"
#include "pt/sr/api/KafkaSrRestClient.h"
#include "pt/sr/api/RestIoException.h"
#include "pt/sr/api/RestTransport.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QtTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

using namespace orvanta;
namespace api = orvanta::pt::sr::api;
namespace srm = orvanta::pt::sr::model;
using Reply = LoopbackHttpServer::Reply;
using Call = std::function<void(api::KafkaSrClientApi&)>;
using Clock = std::chrono::steady_clock;

using Decode = std::function<QString(api::KafkaSrClientApi&)>;

// Rows carry the operation itself as a column, so one test body can serve many endpoints.
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(Decode)

namespace {

// A port nothing listens on.
int closedPort()
{
    // The port number is read before the probe is destroyed, and its destructor closes the socket.
    // Nothing reserves the port afterwards, so it should be used soon.
    LoopbackHttpServer probe([](const auto&) { return Reply {}; });
    return probe.port();
}

// A JSON array nested that many levels deep.
QByteArray nested(int levels)
{
    // For example, nested(2) gives "[[]]".
    return QByteArray(levels, '[') + QByteArray(levels, ']');
}

// The schema text is itself JSON, so its quotes belong to it. Inside a request body they therefore
// appear escaped, as "\"string\"".
srm::NewSubject avroString()
{
    return srm::NewSubject().schema(QStringLiteral("\"string\"")).schemaType(srm::SchemaType::AVRO);
}

std::shared_ptr<api::KafkaSrClientApi> clientFor(const QString& url)
{
    // Without the bypass the HTTP library could follow a proxy set in the environment, and the
    // loopback server would never see the request.
    return api::FeignClientConfigurator(url).bypassProxy(true).build();
}

// A client whose retry pauses, but for the first one, last ten minutes: a
// pause that should not be taken would far outlast any bound of a test.
std::shared_ptr<api::KafkaSrClientApi> clientWithLongPauses(const QString& url, int firstPeriodMs)
{
    // Starts from the settings the configurator would build and changes only the pauses, so
    // everything else behaves as in clientFor().
    api::SrClientSettings settings = api::FeignClientConfigurator(url).bypassProxy(true).settings();
    settings.retryPeriodMs = firstPeriodMs;
    settings.retryMaxPeriodMs = 600000;
    return std::make_shared<api::KafkaSrRestClient>(settings);
}

orvanta::model::cluster::ClusterContext registryCluster(const QString& url, const std::optional<QString>& userPass)
{
    orvanta::model::cluster::ClusterContext context;
    // A copy, because auto drops any reference. The changes take effect only when it is set back
    // on the properties below.
    auto security = context.getClusterProperties().getConfluentSchemaRegistrySecurity();
    security.setUseSchemaRegistry(true);
    security.setSchemaRegistryUrl(url);
    security.setBasicAuthUserPass(userPass);
    context.getClusterProperties().setConfluentSchemaRegistrySecurity(security);
    context.getClusterProperties().setName(QStringLiteral("local"));
    return context;
}

// Same copy, change, set back sequence for a context that exists already. The callable must take
// its argument by reference, or its change is lost.
template <typename Change> void setSecurity(orvanta::model::cluster::ClusterContext& context, Change change)
{
    auto security = context.getClusterProperties().getConfluentSchemaRegistrySecurity();
    change(security);
    context.getClusterProperties().setConfluentSchemaRegistrySecurity(security);
}

// The 1000 is the poll time-out that noClientWithoutRegistryUse expects to get back. The defaults
// for connecting and reading leave a loopback server ample time.
preferences::KafkaPreferences kafkaPreferences(int connectMs = 1500, int readMs = 4000)
{
    return preferences::KafkaPreferences(30000, 30000, 1000, 500, 100, connectMs, readMs);
}

common::preferences::ProxyPreferences noProxy()
{
    return common::preferences::ProxyPreferences(false, {}, {}, false, {}, {}, false);
}

// A registry stand-in for the schema service: answers by request, records the calls.
class FakeRegistry : public api::KafkaSrClientApi
{
public:
    // Most overrides write their line here before they answer or call a hook, so a call that ends
    // in an exception is logged too. The list has no lock: the service must read one subject at a
    // time when this class is used as it is.
    QStringList calls;
    // "latest" resolves to version 3 and any other version is echoed, so a result shows which of
    // the two was asked for.
    std::function<srm::SchemaSubject(const QString&, const QString&)> version = [](const QString& s, const QString& v) {
        return srm::SchemaSubject().subject(s).version(v == "latest" ? "3" : v).id(1).schema("{}");
    };
    // An empty configuration by default: the subject has no level of its own, which sends the
    // service on to the global level.
    std::function<srm::CompatibilityConfig(const QString&)> subjectLevel
        = [](const QString&) { return srm::CompatibilityConfig(); };
    std::function<void()> registration = [] {};
    // Optional, so that a test can also play a registry with no global level.
    std::optional<srm::Compatibility> globalLevel = srm::Compatibility::BACKWARD;

    srm::CompatibilityConfig getGlobalCompatibilityLevel() override
    {
        calls << "global";
        srm::CompatibilityConfig config;
        config.setCompatibilityLevel(globalLevel);
        return config;
    }
    srm::CompatibilityLevelChange updateGlobalCompatibilityLevel(const srm::CompatibilityLevelChange& body) override
    {
        calls << "putGlobal " + getValue(*body.getCompatibility());
        return body;
    }
    srm::CompatibilityConfig getSubjectCompatibilityLevel(
        const QString& subject, std::optional<bool> defaultToGlobal) override
    {
        // The flag shows as 1 only when the caller passed true; an omitted one reads as 0.
        calls << QStringLiteral("level %1 %2").arg(subject).arg(defaultToGlobal.value_or(false));
        return subjectLevel(subject);
    }
    srm::CompatibilityLevelChange updateSubjectCompatibilityLevel(
        const QString& subject, const srm::CompatibilityLevelChange& body) override
    {
        calls << "putLevel " + subject;
        return body;
    }
    void deleteSubjectCompatibilityLevel(const QString&) override { calls << "deleteLevel"; }
    QStringList getAllSubjectNames(const std::optional<QString>& prefix, std::optional<bool> deleted) override
    {
        // Here an omitted flag reads as 1, so the "0" that the tests expect proves that the
        // service passed false explicitly. getSubjectVersion() below does the same.
        calls << QStringLiteral("subjects %1 %2").arg(prefix.has_value()).arg(deleted.value_or(true));
        return { "a", "b" };
    }
    QList<std::int32_t> getSubjectVersions(const QString& subject) override
    {
        calls << "versions " + subject;
        return { 1, 2 };
    }
    srm::SubjectId registerNewSchema(const QString& subject, const srm::NewSubject&) override
    {
        calls << "register " + subject;
        // The hook runs after the call is logged and may throw in place of a registry's refusal;
        // otherwise the new schema gets id 9.
        registration();
        return srm::SubjectId().id(9);
    }
    srm::SchemaSubject getSubjectVersion(const QString& subject, const QString& v, std::optional<bool> d) override
    {
        calls << QStringLiteral("version %1 %2 %3").arg(subject, v).arg(d.value_or(true));
        return version(subject, v);
    }
    void deleteSubjectVersion(const QString& subject, const QString& v, std::optional<bool> permanent) override
    {
        calls << QStringLiteral("delete %1 %2 %3").arg(subject, v).arg(permanent.value_or(false));
    }
    void deleteAllSubjectVersions(const QString& subject, std::optional<bool> permanent) override
    {
        calls << QStringLiteral("deleteAll %1 %2").arg(subject).arg(permanent.value_or(false));
    }
    srm::CompatibilityCheckResponse checkSchemaCompatibility(
        const QString& subject, const QString& v, std::optional<bool> verbose, const srm::NewSubject&) override
    {
        calls << QStringLiteral("check %1 %2 %3").arg(subject, v).arg(verbose.value_or(false));
        return srm::CompatibilityCheckResponse().isCompatible(true);
    }
    srm::SchemaSubject getSchemaById(std::int32_t id) override { return srm::SchemaSubject().id(id); }
};

// Builds the exception the HTTP client would throw, so the service's handling of a status can be
// tested without a server. Method and address are fillers that show up in the exception's text.
api::HttpStatusException status(int code, const QByteArray& body = {})
{
    return api::HttpStatusException(code, "GET", "http://registry/x", body);
}

} // namespace

class tst_SchemaRegistryClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs one client call with the exact method, target and body expected on the wire.
    // The "/api" in the targets comes from the base address, which the test gives with a slash at
    // its end.
    void requestLines_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        // Empty also means that no content type may be sent.
        QTest::addColumn<QByteArray>("body");

        QTest::newRow("global level") << Call([](auto& c) { c.getGlobalCompatibilityLevel(); }) << QByteArray("GET")
                                      << QByteArray("/api/config/") << QByteArray();
        QTest::newRow("set global level") << Call([](auto& c) {
            c.updateGlobalCompatibilityLevel(srm::CompatibilityLevelChange().compatibility(srm::Compatibility::FULL));
        }) << QByteArray("PUT") << QByteArray("/api/config/")
                                          << QByteArray("{\"compatibility\":\"FULL\"}");
        // Unencoded, the "/" and ".." in this subject would be path segments and could lead to
        // another resource. The space becomes %20, and the flag is written out as a query.
        QTest::newRow("subject level, slash encoded")
            << Call([](auto& c) { c.getSubjectCompatibilityLevel("a/../b c", true); }) << QByteArray("GET")
            << QByteArray("/api/config/a%2F..%2Fb%20c?defaultToGlobal=true") << QByteArray();
        QTest::newRow("delete subject level") << Call([](auto& c) { c.deleteSubjectCompatibilityLevel("s"); })
                                              << QByteArray("DELETE") << QByteArray("/api/config/s") << QByteArray();
        // Options that are not set leave no trace, not even a bare "?".
        QTest::newRow("subjects without query")
            << Call([](auto& c) { c.getAllSubjectNames(std::nullopt, std::nullopt); }) << QByteArray("GET")
            << QByteArray("/api/subjects") << QByteArray();
        // Unencoded, "a&b=c" would end the prefix at "a" and add a parameter of its own.
        QTest::newRow("subjects with query")
            << Call([](auto& c) { c.getAllSubjectNames(QStringLiteral("a&b=c"), false); }) << QByteArray("GET")
            << QByteArray("/api/subjects?subjectPrefix=a%26b%3Dc&deleted=false") << QByteArray();
        QTest::newRow("latest without deleted")
            << Call([](auto& c) { c.getSubjectVersion("orders-value", "latest", std::nullopt); }) << QByteArray("GET")
            << QByteArray("/api/subjects/orders-value/versions/latest") << QByteArray();
        QTest::newRow("version with deleted")
            << Call([](auto& c) { c.getSubjectVersion("s", "2", true); }) << QByteArray("GET")
            << QByteArray("/api/subjects/s/versions/2?deleted=true") << QByteArray();
        // The "?" in the subject must not start a query. The body holds the schema as a string
        // inside JSON, hence the doubled escaping, and an empty references list although none was
        // set.
        QTest::newRow("register") << Call([](auto& c) { c.registerNewSchema("s?x", avroString()); })
                                  << QByteArray("POST") << QByteArray("/api/subjects/s%3Fx/versions")
                                  << QByteArray(
                                         "{\"schema\":\"\\\"string\\\"\",\"schemaType\":\"AVRO\",\"references\":[]}");
        QTest::newRow("permanent version delete")
            << Call([](auto& c) { c.deleteSubjectVersion("s", "1", true); }) << QByteArray("DELETE")
            << QByteArray("/api/subjects/s/versions/1?permanent=true") << QByteArray();
        QTest::newRow("subject delete") << Call([](auto& c) { c.deleteAllSubjectVersions("s", std::nullopt); })
                                        << QByteArray("DELETE") << QByteArray("/api/subjects/s") << QByteArray();
        QTest::newRow("compatibility check")
            << Call([](auto& c) { c.checkSchemaCompatibility("s", "latest", true, avroString()); })
            << QByteArray("POST") << QByteArray("/api/compatibility/subjects/s/versions/latest?verbose=true")
            << QByteArray("{\"schema\":\"\\\"string\\\"\",\"schemaType\":\"AVRO\",\"references\":[]}");
        QTest::newRow("schema by id") << Call([](auto& c) { c.getSchemaById(7); }) << QByteArray("GET")
                                      << QByteArray("/api/schemas/ids/7") << QByteArray();
    }

    void requestLines()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, body);
        // The answer must fit what the call decodes: a list for the subject names, an object for
        // everything else here.
        LoopbackHttpServer server([](const auto& request) {
            return LoopbackHttpServer::json(
                request.target.contains("subjects?") || request.target.endsWith("subjects") ? "[]" : "{}");
        });
        // a base address ending in "/" is joined without a doubled "/"
        call(*clientFor(server.url("/api/")));
        const auto requests = server.requests();
        // Exactly one request: neither a probe beforehand nor a retry.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, method);
        QCOMPARE(requests[0].target, target);
        QCOMPARE(requests[0].body, body);
        QCOMPARE(requests[0].headers.value("accept"), QByteArray("application/json"));
        // A call without a body must not announce a content type. Looking up a missing header
        // gives an empty value, which matches the empty side of this comparison.
        QCOMPARE(requests[0].headers.value("content-type"), body.isEmpty() ? QByteArray() : "application/json");
        // Nothing was configured, so no credentials may be sent.
        QVERIFY(!requests[0].headers.contains("authorization"));
    }

    void decodesAnswersWithExtraProperties()
    {
        LoopbackHttpServer server([](const auto& request) {
            // The order of these tests is free: no target used here matches both.
            if (request.target.endsWith("/versions"))
                return LoopbackHttpServer::json("[1,2,5]");
            if (request.target.contains("/schemas/ids/"))
                return LoopbackHttpServer::json(
                    "{\"schema\":\"syntax = \\\"proto3\\\";\",\"schemaType\":\"PROTOBUF\",\"maxId\":3,"
                    "\"references\":[{\"name\":\"a.proto\",\"subject\":\"a\",\"version\":1}]}");
            // The "normalize" and "alias" members are not part of what the test reads back; they
            // and the null must not disturb the decoding.
            return LoopbackHttpServer::json("{\"compatibilityLevel\":\"FULL\",\"normalize\":true,\"alias\":null}");
        });
        auto client = clientFor(server.url());
        QVERIFY(client->getGlobalCompatibilityLevel().getCompatibilityLevel() == srm::Compatibility::FULL);
        QCOMPARE(client->getSubjectVersions("s"), (QList<std::int32_t> { 1, 2, 5 }));
        const srm::SchemaSubject byId = client->getSchemaById(3);
        // The answer has no "id" member, yet the result must carry the id that was asked for. A
        // member that is absent from the answer stays unset, as the subject below shows.
        QCOMPARE(byId.getId(), 3);
        QVERIFY(byId.getSchemaType() == srm::SchemaType::PROTOBUF);
        QCOMPARE(byId.getReferences()->first().getSubject(), QStringLiteral("a"));
        QVERIFY(!byId.getSubject());
    }

    void refusesUndecodableAnswers()
    {
        // Two ways to be unreadable: proper JSON with a level the client does not know, and a page
        // that is not JSON at all. Both come with status 200, so they surface as
        // std::invalid_argument and not as an HTTP status.
        LoopbackHttpServer server([](const auto& request) {
            return LoopbackHttpServer::json(
                request.target.endsWith("/config/") ? "{\"compatibilityLevel\":\"ODD\"}" : "<html>");
        });
        auto client = clientFor(server.url());
        try {
            client->getGlobalCompatibilityLevel();
            QFAIL("no failure");
        } catch (const std::invalid_argument& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Unexpected value 'ODD'"));
        }
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, client->getAllSubjectNames(std::nullopt, std::nullopt));
    }

    // Every answer the program decodes, with a value nested far too deep in
    // each free-form place, fails as it is read with a clear message; within
    // the bound it decodes, and a compatibility message that is no text
    // shows as a bounded text.
    void deepAnswersFailCleanlyOrDecodeBounded_data()
    {
        QTest::addColumn<Decode>("decode");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("decoded"); // empty: fails for its nesting
        // Far beyond the limit of 512 levels named in the refusal; a reader that recursed once for
        // each level without a limit could run out of stack.
        const QByteArray deep = nested(100000);
        // Each decoder boils an answer down to one string, so that a single column can hold the
        // expected result of any call. Several values are joined with "|".
        const Decode check = [](api::KafkaSrClientApi& c) {
            const auto response = c.checkSchemaCompatibility("s", "latest", true, avroString());
            return QStringList(response.getMessages().value_or(QList<QString>())).join(u'|');
        };
        const Decode version = [](api::KafkaSrClientApi& c) {
            return c.getSubjectVersion("s", "1", std::nullopt).getSchema().value_or(QString());
        };
        const Decode byId = [](api::KafkaSrClientApi& c) { return c.getSchemaById(1).getSchema().value_or(QString()); };
        const Decode subjects
            = [](api::KafkaSrClientApi& c) { return c.getAllSubjectNames(std::nullopt, std::nullopt).join(u'|'); };
        const Decode versions = [](api::KafkaSrClientApi& c) {
            QStringList texts;
            for (const std::int32_t v : c.getSubjectVersions("s"))
                texts << QString::number(v);
            return texts.join(u'|');
        };
        // Dereferences the optional level directly. Its only row is refused while decoding, so
        // this point is not reached with an unset level.
        const Decode level = [](api::KafkaSrClientApi& c) {
            return srm::getValue(*c.getGlobalCompatibilityLevel().getCompatibilityLevel());
        };

        QTest::newRow("compatibility: a message")
            << check << "{\"is_compatible\":false,\"messages\":[" + deep + "]}" << QString();
        QTest::newRow("compatibility: the reason")
            << check << "{\"is_compatible\":false,\"reason\":" + deep + "}" << QString();
        // Members the client does not use are still read past, so the limit must hold for them as
        // well.
        QTest::newRow("compatibility: an unknown member")
            << check << "{\"is_compatible\":true,\"x\":" + deep + "}" << QString();
        // 400 levels plus the enclosing object and list stay under 512. The nested message comes
        // back as its own JSON text of 800 characters, short enough not to be cut.
        QTest::newRow("compatibility: a message 400 deep")
            << check << "{\"is_compatible\":false,\"messages\":[\"text\"," + nested(400) + "]}"
            << "text|" + QString::fromLatin1(nested(400));
        // Long instead of deep: "[[0],[1],[2],..." has only two levels of its own but 100000
        // entries, so it tests the limit on length alone.
        QByteArray wide = "[";
        for (int i = 0; i < 100000; ++i)
            wide += (i ? ",[" : "[") + QByteArray::number(i) + "]";
        wide += "]";
        QTest::newRow("compatibility: a long message, cut")
            << check << "{\"is_compatible\":false,\"messages\":[" + wide + "]}"
            << QString::fromLatin1(wide.left(2000)) + "...";
        // An object is shown as compact JSON with its members in order; the escaped character is
        // decoded on the way.
        QTest::newRow("compatibility: an object message")
            << check
            << QByteArray("{\"is_compatible\":false,\"messages\":[{\"a\":[1,{\"b\":\"\\u00e9\"}],\"c\":null}]}")
            << QStringLiteral("{\"a\":[1,{\"b\":\"\u00e9\"}],\"c\":null}");
        QTest::newRow("compatibility level") << level << "{\"compatibilityLevel\":" + deep + "}" << QString();
        QTest::newRow("subject version: the schema") << version << "{\"schema\":" + deep + "}" << QString();
        QTest::newRow("subject version: a reference")
            << version << "{\"schema\":\"\\\"int\\\"\",\"references\":[" + deep + "]}" << QString();
        QTest::newRow("subject version: the version") << version << "{\"version\":" + deep + "}" << QString();
        QTest::newRow("subject version: an unknown member")
            << version << "{\"schema\":\"\\\"int\\\"\",\"metadata\":" + deep + "}" << QString();
        // Within the limit an unknown member is ignored, and the schema's text, quotes included,
        // comes back.
        QTest::newRow("subject version: an unknown member 400 deep")
            << version << "{\"schema\":\"\\\"int\\\"\",\"metadata\":" + nested(400) + "}"
            << "\"int\"";
        QTest::newRow("schema by id: the schema") << byId << "{\"schema\":" + deep + "}" << QString();
        QTest::newRow("schema by id: the references") << byId << "{\"references\":" + deep + "}" << QString();
        QTest::newRow("schema by id: an unknown member")
            << byId << "{\"schema\":\"\\\"int\\\"\",\"ruleSet\":" + deep + "}" << QString();
        QTest::newRow("subjects: a name") << subjects << "[\"a\"," + deep + "]" << QString();
        // Here the answer itself is the deep value, with no harmless wrapper around it.
        QTest::newRow("subjects: the list") << subjects << deep << QString();
        QTest::newRow("subject versions") << versions << "[1," + deep + "]" << QString();
    }
    void deepAnswersFailCleanlyOrDecodeBounded()
    {
        QFETCH(Decode, decode);
        QFETCH(QByteArray, answer);
        QFETCH(QString, decoded);
        // The answer is captured by value because the handler runs on the server's thread.
        LoopbackHttpServer server([answer](const auto&) { return LoopbackHttpServer::json(answer); });
        const auto client = clientFor(server.url());
        QString failure;
        QString text;
        try {
            // Only std::invalid_argument is caught; any other exception would leave the test and
            // fail it.
            text = decode(*client);
        } catch (const std::invalid_argument& e) {
            failure = QString::fromUtf8(e.what());
        }
        // An empty expectation stands for refusal. That leaves no room for a row expecting an
        // empty text, and none does.
        if (decoded.isEmpty()) {
            // Should the decoding succeed after all, the start of the decoded text is printed in
            // place of the missing failure.
            QVERIFY2(failure.endsWith(QStringLiteral(" is refused: nesting deeper than 512 levels")),
                qPrintable(failure.isEmpty() ? text.left(200) : failure));
        } else {
            QCOMPARE(failure, QString());
            QCOMPARE(text, decoded);
        }
        // an error answer nested as deep keeps its status and shows a bounded text
        LoopbackHttpServer failing([answer](const auto&) { return LoopbackHttpServer::json(answer, 422); });
        try {
            decode(*clientFor(failing.url()));
            QFAIL("no failure");
        } catch (const api::HttpStatusException& e) {
            QCOMPARE(e.status(), 422);
            // No row has a top-level "message" that is a text, so there is nothing to quote as the
            // registry's own words.
            QCOMPARE(e.registryMessage(), QString());
            QVERIFY(QString::fromUtf8(e.what()).size() < 2200);
        }
    }

    void errorAnswersKeepStatusAndBodyAndAreNotRetried()
    {
        LoopbackHttpServer server([](const auto&) {
            return LoopbackHttpServer::json("{\"error_code\":40401,\"message\":\"Subject not found\"}", 404);
        });
        // A status is an answer, not a failed exchange, so it is reported as it came: the body is
        // kept byte for byte, and the request count of 1 below shows that no second try was made.
        try {
            clientFor(server.url())->getSubjectVersions("missing");
            QFAIL("no failure");
        } catch (const api::HttpStatusException& e) {
            QCOMPARE(e.status(), 404);
            QCOMPARE(e.body(), QByteArray("{\"error_code\":40401,\"message\":\"Subject not found\"}"));
        }
        QCOMPARE(server.requests().size(), 1);
    }

    void anErrorsTextCarriesTheRegistrysOwnMessage_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message"); // empty: the registry gave none
        // Either ": " and the registry's message, or ": " and the start of the body when there is
        // no usable message.
        QTest::addColumn<QString>("tail"); // how the exception's text ends
        QTest::newRow("error JSON") << QByteArray("{\"error_code\":42201,\"message\":\"Invalid schema \\u00e9\"}")
                                    << QStringLiteral("Invalid schema \u00e9")
                                    << QStringLiteral(": Invalid schema \u00e9");
        // A message that is a number does not count as a text, so the whole body is shown in its
        // place.
        QTest::newRow("message not a text") << QByteArray("{\"error_code\":500,\"message\":7}") << QString()
                                            << QStringLiteral(": {\"error_code\":500,\"message\":7}");
        QTest::newRow("no message") << QByteArray("{\"error_code\":40401}") << QString()
                                    << QStringLiteral(": {\"error_code\":40401}");
        QTest::newRow("not JSON") << QByteArray("Bad Gateway") << QString() << QStringLiteral(": Bad Gateway");
        QTest::newRow("a JSON array") << QByteArray("[\"message\"]") << QString() << QStringLiteral(": [\"message\"]");
        // With nothing to show, the text ends with the address and has no dangling colon.
        QTest::newRow("empty body") << QByteArray() << QString() << QStringLiteral(" http://h/subjects");
        // Long texts are cut to 2000 characters; a run of control characters shows as one space.
        const QString longMessage = QStringLiteral("line one line two ") + QString(2000 - 18, u'y') + "...";
        QTest::newRow("long message with control characters")
            << QByteArray("{\"message\":\"line one\\r\\n\\tline two\\u0007" + QByteArray(5000, 'y') + "\"}")
            << longMessage << QStringLiteral(": ") + longMessage;
        // "Bad [31m Gateway " has 17 characters, which leaves 1983 for the filler. The escape
        // character turns into a space, so the text cannot steer a terminal, while the printable
        // rest of its sequence stays.
        QTest::newRow("long body with control characters")
            << QByteArray("Bad\x1b[31m Gateway\r\n" + QByteArray(64 * 1024, 'z')) << QString()
            << QStringLiteral(": Bad [31m Gateway ") + QString(2000 - 17, u'z') + "...";
        // The length 12 is given because the text holds a zero byte; without it the array would
        // end after "Bad".
        QTest::newRow("short body with control characters")
            << QByteArray("Bad\0Gateway\n", 12) << QString() << QStringLiteral(": Bad Gateway ");
    }
    void anErrorsTextCarriesTheRegistrysOwnMessage()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(QString, tail);
        const api::HttpStatusException e(500, QStringLiteral("GET"), QStringLiteral("http://h/subjects"), body);
        QCOMPARE(e.registryMessage(), message);
        const QString text = QString::fromUtf8(e.what());
        QVERIFY2(text.startsWith(QStringLiteral("Status 500 reading GET http://h/subjects")), qPrintable(text));
        QVERIFY2(text.endsWith(tail), qPrintable(text));
        // The status line with this address takes 40 characters, ": " two and the cut text at most
        // 2003, so the longest row comes to 2045.
        QVERIFY(text.size() < 2100);
        // Only the displayed text is shortened and tidied; the body stays complete for callers who
        // evaluate it.
        QCOMPARE(e.body(), body);
    }

    void retryAfterIsHonouredOnce()
    {
        // The 404 above is not retried, but a 503 with this header is. Zero seconds keep the test
        // quick, and the second refusal ends the matter: two requests, then the exception.
        LoopbackHttpServer server([](const auto&) {
            Reply reply = LoopbackHttpServer::json("{}", 503);
            reply.headers.append(qMakePair(QByteArray("Retry-After"), QByteArray("0")));
            return reply;
        });
        QVERIFY_THROWS_EXCEPTION(api::HttpStatusException, clientFor(server.url())->getGlobalCompatibilityLevel());
        QCOMPARE(server.requests().size(), 2);
    }

    void ioFailuresAreTriedTwiceAboutAPeriodApart()
    {
        // Reads the request and closes without an answer, so the client sees a broken exchange and
        // not a status.
        LoopbackHttpServer server([](const auto&) {
            Reply reply;
            reply.action = Reply::Action::Close;
            return reply;
        });
        try {
            // The first pause is the default period and any longer one may last ten minutes, so a
            // wrong choice of pause shows clearly in the gap.
            clientWithLongPauses(server.url(), api::SrClientSettings().retryPeriodMs)->getGlobalCompatibilityLevel();
            QFAIL("no failure");
        } catch (const api::RestIoException& e) {
            // The cause must reach the user as a text; an empty one would leave only the bare fact
            // of a failure.
            QVERIFY(!e.rootCause().isEmpty());
        }
        const auto requests = server.requests();
        QCOMPARE(requests.size(), 2);
        // The first pause is the period; a longer one would be the ten minutes.
        const auto gap
            = std::chrono::duration_cast<std::chrono::milliseconds>(requests[1].received - requests[0].received);
        // The lower bound proves that there was a pause at all; the upper one, a minute, leaves a
        // slow machine room and still rules out the ten minutes.
        QVERIFY2(gap.count() >= 90 && gap.count() < 60000, qPrintable(QString::number(gap.count())));

        // Nothing listens on this port, so no request can be counted. The elapsed time has to show
        // that a pause, and with it a second try, took place.
        const auto start = Clock::now();
        try {
            clientFor(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()))->getGlobalCompatibilityLevel();
            QFAIL("no failure");
        } catch (const api::RestIoException& e) {
            // The kind tells a connection that never came about from an exchange that broke off
            // later.
            QVERIFY(e.kind() == api::RestIoException::Kind::Connect);
        }
        QVERIFY(Clock::now() - start >= std::chrono::milliseconds(90));
    }

    // A registry that stops answering ends in a time-out, whichever part of
    // the exchange it stops in.
    void timeOutsEndAStalledRegistry_data()
    {
        QTest::addColumn<QString>("stall"); // "silent", "handshake" or "trickle"
        QTest::addColumn<int>("connectMs");
        QTest::addColumn<int>("readMs");
        QTest::addColumn<QString>("cause");
        // The count needs a LoopbackHttpServer, which the handshake row does not have; the trickle
        // row leaves the number open.
        QTest::addColumn<int>("attempts"); // -1: not counted
        // Two attempts of 300 ms each.
        QTest::newRow("accepts and never answers") << "silent" << 500 << 300 << "Read timed out after 300 ms" << 2;
        // The connect time-out bounds the TCP connection only: a TLS
        // handshake that gets no answer runs into the read time-out, as a
        // slow registry's may take longer than the connect time-out.
        QTest::newRow("TLS handshake never answered")
            << "handshake" << 100 << 1500 << "Read timed out after 1500 ms" << -1;
        // A byte every 100 ms keeps the read time-out from firing; the whole
        // answer (a minute at that pace) must still come within a bound.
        QTest::newRow("answer trickles") << "trickle" << 500 << 300 << "did not arrive within" << -1;
    }

    void timeOutsEndAStalledRegistry()
    {
        QFETCH(QString, stall);
        QFETCH(int, connectMs);
        QFETCH(int, readMs);
        QFETCH(QString, cause);
        QFETCH(int, attempts);
        std::unique_ptr<LoopbackHttpServer> server;
        int listener = -1;
        // Captures the variable by reference because it is set later. Being a guard, it also
        // closes the socket when a failed comparison leaves the test early.
        const auto closeListener = qScopeGuard([&listener] {
            if (listener >= 0)
                ::close(listener);
        });
        QString url;
        if (stall == QStringLiteral("handshake")) {
            // Listening without accepting: the kernel completes the
            // connection, nothing ever answers the client's hello.
            listener = ::socket(AF_INET, SOCK_STREAM, 0);
            // Port 0 again lets the kernel choose, and getsockname() reads the choice back.
            sockaddr_in address {};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            QCOMPARE(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            QCOMPARE(::listen(listener, 16), 0);
            socklen_t length = sizeof address;
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
            // The https scheme makes the client start a TLS handshake as soon as the TCP
            // connection stands.
            url = QStringLiteral("https://127.0.0.1:%1").arg(ntohs(address.sin_port));
        } else {
            const bool trickle = stall == QStringLiteral("trickle");
            server = std::make_unique<LoopbackHttpServer>([trickle](const auto&) {
                // The 600 spaces are legal between JSON tokens and stretch the body to 629 bytes,
                // about 63 seconds at one byte every 100 ms. The answer would be valid if the
                // client waited for it.
                Reply reply = trickle
                    ? LoopbackHttpServer::json("{\"compatibilityLevel\":\"FULL\"" + QByteArray(600, ' ') + "}")
                    : Reply();
                reply.action = trickle ? Reply::Action::Trickle : Reply::Action::Silent;
                return reply;
            });
            url = server->url();
        }
        const auto start = Clock::now();
        try {
            // The configurator's own time-outs are used, so the values of the row pass through the
            // same path as in the program.
            api::FeignClientConfigurator(url)
                .bypassProxy(true)
                .configureTimeouts(connectMs, readMs)
                .build()
                ->getGlobalCompatibilityLevel();
            QFAIL("no failure");
        } catch (const api::RestIoException& e) {
            QVERIFY(e.kind() == api::RestIoException::Kind::Timeout);
            // The cause names the time-out that ended the wait, which tells the read time-out from
            // the connect time-out: 1500 ms and not 100 ms in the handshake row.
            QVERIFY2(e.rootCause().contains(cause), qPrintable(e.rootCause()));
        }
        // Far below a wait without end, or the trickled answer's minute.
        QVERIFY(Clock::now() - start < std::chrono::seconds(30));
        // The condition also keeps the null server of the handshake row from being used. In the
        // silent row the server handles one connection at a time, so the second request is read
        // only after the client has dropped the first.
        if (attempts >= 0)
            QCOMPARE(server->requests().size(), attempts);
    }

    void failsOverToTheNextAddress()
    {
        LoopbackHttpServer server([](const auto&) { return LoopbackHttpServer::json("[\"x\"]"); });
        // The setting takes several addresses separated by commas. The space and the comma at the
        // end are deliberate: neither may count as part of an address or as an empty one.
        const QString urls = QStringLiteral("http://127.0.0.1:%1, %2,").arg(closedPort()).arg(server.url());
        // Any retry pause would last ten minutes.
        auto client = clientWithLongPauses(urls, 600000);
        const auto start = Clock::now();
        // The first address refuses the connection, so the answer has to come from the second,
        // within the same call.
        QCOMPARE(client->getAllSubjectNames(std::nullopt, std::nullopt), QStringList { "x" });
        QCOMPARE(client->getAllSubjectNames(std::nullopt, std::nullopt), QStringList { "x" });
        // One request for each call reached the live server; the failed first address caused no
        // repeat there.
        QCOMPARE(server.requests().size(), 2);
        QVERIFY(Clock::now() - start < std::chrono::seconds(60)); // no retry pause was needed
    }

    // Requests one after another share a kept-open connection; a server that
    // closes after each answer gets a new one every time, without a failure.
    void requestsKeepTheirConnection_data()
    {
        QTest::addColumn<bool>("serverKeepsAlive");
        QTest::addColumn<bool>("reuse");
        // Connections accepted by the server for the three requests.
        QTest::addColumn<int>("connections");
        QTest::newRow("kept") << true << true << 1;
        QTest::newRow("server closes") << false << true << 3;
        QTest::newRow("reuse off") << true << false << 3;
    }
    void requestsKeepTheirConnection()
    {
        QFETCH(bool, serverKeepsAlive);
        QFETCH(bool, reuse);
        QFETCH(int, connections);
        LoopbackHttpServer server([](const auto&) { return LoopbackHttpServer::json("[\"x\"]"); });
        // Set before the client exists, so the first answer already announces whether the
        // connection stays open.
        server.keepAlive = serverKeepsAlive;
        api::RestTransport::setConnectionReuse(reuse);
        // The switch belongs to the class and not to one client. The guard sets it back even when
        // a comparison fails and returns early.
        const auto restore = qScopeGuard([] { api::RestTransport::setConnectionReuse(true); });
        auto client = clientFor(server.url());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(client->getAllSubjectNames(std::nullopt, std::nullopt), QStringList { "x" });
        QCOMPARE(server.requests().size(), 3);
        // The request count is the same in all rows; only the number of connections tells reuse
        // from a new connection for each request.
        QCOMPARE(server.connections(), connections);
    }

    void basicCredentialsFromTheDefinition_data()
    {
        QTest::addColumn<std::optional<QString>>("userPass");
        QTest::addColumn<QByteArray>("authorization"); // empty: none sent
        QTest::addColumn<bool>("fails");
        QTest::newRow("absent") << std::optional<QString>() << QByteArray() << false;
        // An empty string is treated like a missing one: no header and no error.
        QTest::newRow("empty") << std::optional<QString>("") << QByteArray() << false;
        QTest::newRow("user and password")
            << std::optional<QString>("alice:s3cret") << "Basic " + QByteArray("alice:s3cret").toBase64() << false;
        // The first colon separates: the user is "alice" and the password "a:b:", with its last
        // colon kept.
        QTest::newRow("password with colons")
            << std::optional<QString>("alice:a:b:") << "Basic " + QByteArray("alice:a:b:").toBase64() << false;
        QTest::newRow("empty user") << std::optional<QString>(":pw") << "Basic " + QByteArray(":pw").toBase64()
                                    << false;
        // Names and passwords are encoded as UTF-8 before the Base64 step.
        QTest::newRow("unicode") << std::optional<QString>(QStringLiteral("j\u00f6rg:p\u00e4ss"))
                                 << "Basic " + QStringLiteral("j\u00f6rg:p\u00e4ss").toUtf8().toBase64() << false;
        // Without a colon there is no telling user from password, so this is refused. A user with
        // nothing after the colon is refused too, though an empty user with a password is accepted
        // above.
        QTest::newRow("no colon") << std::optional<QString>("alice") << QByteArray() << true;
        QTest::newRow("nothing after colon") << std::optional<QString>("alice:") << QByteArray() << true;
    }

    void basicCredentialsFromTheDefinition()
    {
        QFETCH(std::optional<QString>, userPass);
        QFETCH(QByteArray, authorization);
        QFETCH(bool, fails);
        LoopbackHttpServer server([](const auto&) { return LoopbackHttpServer::json("{}"); });
        const auto context = registryCluster(server.url(), userPass);
        if (fails) {
            try {
                // The definition is checked while the client is built, so the error appears before
                // any request is sent.
                logic::cluster::ClusterFactoryHelper::buildSchemaRegistry(context, noProxy(), kafkaPreferences());
                QFAIL("no failure");
            } catch (const pt::exception::ValidationException& e) {
                // the message never repeats the credentials
                QVERIFY(!e.message().contains(*userPass));
            }
            return;
        }
        auto client = logic::cluster::ClusterFactoryHelper::buildSchemaRegistry(context, noProxy(), kafkaPreferences());
        QVERIFY(client);
        client->getGlobalCompatibilityLevel();
        // If no request had come in, value(0) would give an empty one; the rows with credentials
        // would then fail here, as they should.
        QCOMPARE(server.requests().value(0).headers.value("authorization"), authorization);
    }

    void basicAuthNeedsBothHalves()
    {
        // Nothing is sent in this test, so the address need not exist.
        api::FeignClientConfigurator configurator(QStringLiteral("http://127.0.0.1:1"));
        try {
            configurator.configureBasicAuth(QStringLiteral("u"), std::nullopt);
            QFAIL("no failure");
        } catch (const pt::exception::ValidationException& e) {
            QCOMPARE(e.message(), QStringLiteral("You specified username but did not specify password"));
        }
        try {
            configurator.configureBasicAuth(std::nullopt, QStringLiteral("p"));
            QFAIL("no failure");
        } catch (const pt::exception::ValidationException& e) {
            QCOMPARE(e.message(), QStringLiteral("You specified password but did not specify username"));
        }
        // Neither half is a valid choice and means no authentication. The check below also shows
        // that the refused calls above left no user name behind.
        configurator.configureBasicAuth(std::nullopt, std::nullopt);
        QVERIFY(!configurator.settings().basicAuthUser);
    }

    void credentialsStayOnTheirHostAfterARedirect()
    {
        LoopbackHttpServer elsewhere([](const auto&) { return LoopbackHttpServer::json("{}"); });
        // The second server differs from the first only in its port, which is already enough to
        // make it a different recipient for credentials.
        const QByteArray target = elsewhere.url("/config/").toUtf8();
        LoopbackHttpServer registry([target](const auto&) {
            Reply reply;
            reply.status = 302;
            reply.headers = { { "Location", target } };
            return reply;
        });
        auto client = api::FeignClientConfigurator(registry.url())
                          .bypassProxy(true)
                          .configureBasicAuth(QStringLiteral("u"), QStringLiteral("p"))
                          .build();
        // The redirect is followed inside this one call, so the caller sees the answer of the
        // second server.
        client->getGlobalCompatibilityLevel();
        QVERIFY(registry.requests().value(0).headers.contains("authorization"));
        // Makes sure the redirect was followed; only then does the missing header below prove
        // anything.
        QCOMPARE(elsewhere.requests().size(), 1);
        QVERIFY(!elsewhere.requests()[0].headers.contains("authorization"));
    }

    void definitionDecidesTheProxy()
    {
        LoopbackHttpServer proxy([](const auto&) { return LoopbackHttpServer::json("{}"); });
        LoopbackHttpServer registry([](const auto&) { return LoopbackHttpServer::json("{}"); });
        const QByteArray oldProxy = qgetenv("http_proxy");
        // Set for the whole process before the clients are built, so that each case below shows
        // whether the environment has a say.
        qputenv("http_proxy", proxy.url().toUtf8());
        auto context = registryCluster(registry.url(), std::nullopt);
        const common::preferences::ProxyPreferences proxyOn(true, QStringLiteral("127.0.0.1"),
            QString::number(proxy.port()), true, QStringLiteral("pu"), QStringLiteral("p:w"), false);
        const common::preferences::ProxyPreferences proxyOnNoAuth(
            true, QStringLiteral("127.0.0.1"), QString::number(proxy.port()), false, {}, {}, false);
        using logic::cluster::ClusterFactoryHelper;

        // registry use of the proxy off: a direct connection despite the environment and the preference
        ClusterFactoryHelper::buildSchemaRegistry(context, proxyOn, kafkaPreferences())->getGlobalCompatibilityLevel();
        // Zero requests at the proxy show that the cluster's own switch wins over both the
        // preference and the environment.
        QCOMPARE(registry.requests().size(), 1);
        QCOMPARE(proxy.requests().size(), 0);

        setSecurity(context, [](auto& security) { security.setUseProxyIfConfigured(true); });
        // proxy preference off: the HTTP library's own choice (here the environment's proxy)
        ClusterFactoryHelper::buildSchemaRegistry(context, noProxy(), kafkaPreferences())
            ->getGlobalCompatibilityLevel();
        // The count rises to 1 without a proxy in the preferences, so the request can only have
        // taken the environment's route.
        QCOMPARE(proxy.requests().size(), 1);
        // proxy preference on, with and without authentication
        ClusterFactoryHelper::buildSchemaRegistry(context, proxyOn, kafkaPreferences())->getGlobalCompatibilityLevel();
        ClusterFactoryHelper::buildSchemaRegistry(context, proxyOnNoAuth, kafkaPreferences())
            ->getGlobalCompatibilityLevel();
        qputenv("http_proxy", oldProxy);
        // In order: the environment's proxy, the preference with a user, the preference without
        // one.
        const auto viaProxy = proxy.requests();
        QCOMPARE(viaProxy.size(), 3);
        // A plain HTTP request through a proxy carries the absolute address in its first line,
        // where a direct one has only the path.
        QCOMPARE(viaProxy[1].target, registry.url("/config/").toUtf8());
        // a proxy that asks for no credentials gets none
        QVERIFY(!viaProxy[1].headers.contains("proxy-authorization"));
        QVERIFY(!viaProxy[2].headers.contains("proxy-authorization"));
        // Still the one direct request from the start: the proxy answered the other three itself
        // and passed nothing on.
        QCOMPARE(registry.requests().size(), 1);

        // A port that is not a number must be refused when the client is built, not turn into some
        // other port or a later connection error.
        const common::preferences::ProxyPreferences badPort(
            true, QStringLiteral("127.0.0.1"), QStringLiteral("80a"), false, {}, {}, false);
        QVERIFY_THROWS_EXCEPTION(pt::exception::ValidationException,
            ClusterFactoryHelper::buildSchemaRegistry(context, badPort, kafkaPreferences()));
    }

    // The remembered proxy password goes only to a proxy that asks for it,
    // as the update check sends it.
    void proxyCredentialsAnswerTheChallengeOnly()
    {
        const QByteArray credentials = "Basic " + QByteArray("pu:p:w").toBase64();
        // Plays a proxy that demands a login: 407 with a challenge until the right header arrives.
        // The captured text is declared before the server and so outlives its thread.
        LoopbackHttpServer proxy([&credentials](const LoopbackHttpServer::Request& request) {
            if (request.headers.value("proxy-authorization") != credentials) {
                LoopbackHttpServer::Reply challenge;
                challenge.status = 407;
                challenge.headers = { { "Proxy-Authenticate", "Basic realm=\"proxy\"" } };
                return challenge;
            }
            return LoopbackHttpServer::json("{\"compatibilityLevel\":\"FULL\"}");
        });
        // Names under .invalid never resolve, so the call can only succeed if the client leaves
        // the lookup to the proxy.
        auto context = registryCluster(QStringLiteral("http://registry.invalid:8081"), std::nullopt);
        setSecurity(context, [](auto& security) { security.setUseProxyIfConfigured(true); });
        const common::preferences::ProxyPreferences proxyOn(true, QStringLiteral("127.0.0.1"),
            QString::number(proxy.port()), true, QStringLiteral("pu"), QStringLiteral("p:w"), false);
        logic::cluster::ClusterFactoryHelper::buildSchemaRegistry(context, proxyOn, kafkaPreferences())
            ->getGlobalCompatibilityLevel();
        const auto requests = proxy.requests();
        // The client has to send the request twice within one call: first without credentials,
        // then, once challenged, with them.
        QCOMPARE(requests.size(), 2);
        QVERIFY(!requests[0].headers.contains("proxy-authorization"));
        QCOMPARE(requests[1].headers.value("proxy-authorization"), credentials);
        QCOMPARE(requests[1].target, QByteArray("http://registry.invalid:8081/config/"));
    }

    // With registry use switched off the rest of the definition is not judged: "no-colon" would be
    // refused otherwise, but here it gives no client and no error.
    void noClientWithoutRegistryUse()
    {
        auto context = registryCluster(QStringLiteral("http://127.0.0.1:1"), QStringLiteral("no-colon"));
        setSecurity(context, [](auto& security) { security.setUseSchemaRegistry(false); });
        QVERIFY(!logic::cluster::ClusterFactoryHelper::buildSchemaRegistry(context, noProxy(), kafkaPreferences()));
        // The poll settings do not depend on the registry and are still built from the
        // preferences.
        const auto poll = logic::cluster::ClusterFactoryHelper::buildPollSettings(context, kafkaPreferences());
        QCOMPARE(poll->getPollTimeout(), std::chrono::milliseconds(1000));
    }

    // The schema service, on a registry stand-in.
    void serviceReadsVersionThenLevel()
    {
        auto fake = std::make_shared<FakeRegistry>();
        orvanta::model::cluster::ClusterContext context;
        context.setSchemaRegistryClient(fake);
        pt::service::SchemaRegistryService service;
        // One subject after another: the calls come in a fixed order.
        service.setSubjectReadsAtOnce(1);

        // An empty list of subjects gives an empty answer without a single call to the registry.
        QVERIFY(service.getAllLatestVersionSchemas(context, {}).isEmpty());
        QVERIFY(fake->calls.isEmpty());

        // no level of its own in the answer: the global level is asked for
        auto latest = service.getSchemaSubject(context, "s", "latest");
        // The log shows the arguments too: the version is read with deleted set to false, and the
        // level with defaultToGlobal set to true. A registry may still answer without a level,
        // hence the third call.
        QCOMPARE(fake->calls, (QStringList { "version s latest 0", "level s 1", "global" }));
        QVERIFY(latest.compatibilityLevel == srm::Compatibility::BACKWARD);

        // a level of its own: no global read
        fake->calls.clear();
        fake->subjectLevel = [](const QString&) {
            srm::CompatibilityConfig config;
            config.setCompatibilityLevel(srm::Compatibility::FULL);
            return config;
        };
        // The numeric version 2 reaches the registry as the text "2".
        QVERIFY(service.getSchemaSubjectByVersion(context, "s", 2).compatibilityLevel == srm::Compatibility::FULL);
        QCOMPARE(fake->calls, (QStringList { "version s 2 0", "level s 1" }));

        // a 404 to the level read means no level of its own
        fake->calls.clear();
        fake->subjectLevel = [](const QString&) -> srm::CompatibilityConfig { throw status(404); };
        // With the subject's level answered by 404 and no global level either, nothing is left to
        // report, so the level stays unset and the listing still succeeds.
        fake->globalLevel.reset();
        const auto all = service.getAllVersionsBySubject(context, "s");
        QCOMPARE(all.size(), 2);
        QVERIFY(!all[1].compatibilityLevel);
        QCOMPARE(all[1].schemaSubject.getVersion(), QStringLiteral("2"));
        QCOMPARE(fake->calls.first(), QStringLiteral("versions s"));

        // a 404 to the version read: not found, no level read
        fake->calls.clear();
        fake->version = [](const QString&, const QString&) -> srm::SchemaSubject { throw status(404, "gone"); };
        try {
            service.getAllLatestVersionSchemas(context, { "x", "y" });
            QFAIL("no failure");
        } catch (const pt::exception::SchemaNotFoundException& e) {
            QCOMPARE(e.message(), QStringLiteral("Schema not found"));
        }
        // The first failure ends the work: neither the level of "x" nor anything of "y" is read.
        // This holds because reads go one at a time here.
        QCOMPARE(fake->calls, QStringList { "version x latest 0" });

        // other statuses pass unchanged
        fake->version = [](const QString&, const QString&) -> srm::SchemaSubject { throw status(500); };
        QVERIFY_THROWS_EXCEPTION(api::HttpStatusException, service.getSchemaSubject(context, "s", "1"));
    }

    // Many subjects are read a few at once; the answer is the one-by-one answer.
    void serviceReadsManySubjectsAFewAtOnce_data()
    {
        QTest::addColumn<QList<int>>("failing"); // subjects whose version read fails
        QTest::addColumn<int>("thrown"); // -1: none
        // Failing subjects are given by their index in the input, and the expected exception by
        // the index of the subject it must name.
        QTest::newRow("all answer") << QList<int>() << -1;
        QTest::newRow("one fails") << QList<int> { 9 } << 9;
        // The later subject fails first; the earlier one's failure is thrown.
        QTest::newRow("earlier fails last") << QList<int> { 7, 12 } << 7;
        QTest::newRow("the first fails") << QList<int> { 0 } << 0;
    }
    void serviceReadsManySubjectsAFewAtOnce()
    {
        QFETCH(QList<int>, failing);
        QFETCH(int, thrown);
        // More subjects than are read at once, so the workers have to come back for more.
        constexpr int kSubjects = 40;
        // Replaces the two calls this path makes with versions that may run on several threads.
        // The inherited ones write to the unguarded log of FakeRegistry.
        struct Parallel : FakeRegistry
        {
            // Guards the counters and flags below; condition waits release it, so other reads can
            // go on meanwhile.
            std::mutex lock;
            std::condition_variable changed;
            int inFlight = 0;
            int mostAtOnce = 0;
            int arrived = 0;
            QSet<QString> failing;
            bool laterFailed = false;
            QString waitsForLater; // fails only once a later subject has failed

            srm::SchemaSubject getSubjectVersion(const QString& subject, const QString&, std::optional<bool>) override
            {
                std::unique_lock guard(lock);
                // Raises the count and keeps its highest value, the figure that is compared with
                // the allowed number at the end.
                mostAtOnce = std::max(mostAtOnce, ++inFlight);
                changed.notify_all();
                // The first read to arrive waits (bounded) for a second one in flight: the reads
                // overlap. Not "s0": the worker that took s0 may arrive after others have finished.
                if (++arrived == 1)
                    changed.wait_for(guard, std::chrono::seconds(30), [this] { return mostAtOnce > 1; });
                // Makes the earlier subject fail last, so the order of failures in time is the
                // reverse of the input's order. The wait is bounded: a service that never starts
                // the later subject fails the test and does not hang it.
                if (subject == waitsForLater)
                    changed.wait_for(guard, std::chrono::seconds(5), [this] { return laterFailed; });
                // Lowered before the failure is thrown, so failed reads are counted out as well
                // and the final check can expect 0.
                --inFlight;
                if (failing.contains(subject)) {
                    // Only the other subject may raise the flag; the waiting one would otherwise
                    // record itself as the later failure.
                    if (subject != waitsForLater)
                        laterFailed = true;
                    changed.notify_all();
                    throw status(500, "{\"message\":\"broken " + subject.toUtf8() + "\"}");
                }
                changed.notify_all();
                return srm::SchemaSubject().subject(subject).version("1").id(1).schema("{}");
            }
            // Returns a level of its own for each subject, so the service has no reason to ask for
            // the global level.
            srm::CompatibilityConfig getSubjectCompatibilityLevel(const QString&, std::optional<bool>) override
            {
                srm::CompatibilityConfig config;
                config.setCompatibilityLevel(srm::Compatibility::FULL);
                return config;
            }
        };
        auto fake = std::make_shared<Parallel>();
        QStringList subjects;
        for (int i = 0; i < kSubjects; ++i)
            subjects << QStringLiteral("s%1").arg(i);
        for (const int i : failing)
            fake->failing << subjects.at(i);
        // With two failing subjects the first one listed is made to wait, so a row must name the
        // earlier subject first.
        if (failing.size() > 1)
            fake->waitsForLater = subjects.at(failing.first());
        orvanta::model::cluster::ClusterContext context;
        context.setSchemaRegistryClient(fake);
        pt::service::SchemaRegistryService service;
        // Runs with the service's default, where the test before this one set the number to 1.
        QCOMPARE(service.subjectReadsAtOnce(), pt::service::SchemaRegistryService::kSubjectReadsAtOnce);

        // The answers handed on as they come: runs in the input's order, one call at a time.
        QStringList handedOn;
        std::atomic<int> inRead { 0 };
        bool overlapped = false;
        bool emptyRun = false;
        // Gets the answers in runs while reading is still under way. fetch_add returns the count
        // before the increase, so anything above 0 means that another call has not finished. The
        // list it fills has no lock and relies on this one-at-a-time rule.
        const auto read = [&](const QList<pt::service::SchemaRegistryService::SubjectWithCompatibilityLevel>& run) {
            overlapped = overlapped || inRead.fetch_add(1) > 0;
            emptyRun = emptyRun || run.isEmpty();
            for (const auto& answer : run)
                handedOn << answer.schemaSubject.getSubject().value_or(QString());
            inRead.fetch_sub(1);
        };
        try {
            const auto latest = service.getAllLatestVersionSchemas(context, subjects, read);
            // Reached only without an exception; in a row that expects one, this comparison fails
            // the test.
            QCOMPARE(thrown, -1);
            QCOMPARE(latest.size(), kSubjects);
            for (int i = 0; i < kSubjects; ++i) {
                QCOMPARE(latest[i].schemaSubject.getSubject(), subjects.at(i));
                QVERIFY(latest[i].compatibilityLevel == srm::Compatibility::FULL);
            }
            // All runs together give the input's order without gaps or repeats, although the reads
            // finish in any order.
            QCOMPARE(handedOn, subjects);
        } catch (const api::HttpStatusException& e) {
            // The failure thrown is that of the earliest failing subject in the input, not of the
            // first to fail in time: with 7 and 12 it must name s7.
            QCOMPARE(e.registryMessage(), QStringLiteral("broken ") + subjects.value(thrown));
            // Only answers before the failed subject were handed on.
            QVERIFY(handedOn.size() <= thrown);
            // What was handed on before the failure is an unbroken piece from the start of the
            // input, possibly empty.
            QCOMPARE(handedOn, subjects.mid(0, handedOn.size()));
        }
        QVERIFY(!overlapped);
        QVERIFY(!emptyRun);
        QVERIFY2(fake->mostAtOnce > 1, "the reads did not overlap");
        QVERIFY(fake->mostAtOnce <= pt::service::SchemaRegistryService::kSubjectReadsAtOnce);
        // No read may still be running when the service returns or throws; a leftover worker would
        // go on using the registry after the caller has moved on.
        QCOMPARE(fake->inFlight, 0);
    }

    void serviceRegistrationFailures()
    {
        auto fake = std::make_shared<FakeRegistry>();
        orvanta::model::cluster::ClusterContext context;
        context.setSchemaRegistryClient(fake);
        pt::service::SchemaRegistryService service;

        const auto registered = service.registerNewSchema(context, "s", avroString());
        QCOMPARE(registered.schemaSubject.getVersion(), QStringLiteral("3"));
        // Only the first two calls are compared, since their order is the point; what is read
        // after them is covered by serviceReadsVersionThenLevel.
        QCOMPARE(fake->calls.mid(0, 2), (QStringList { "register s", "version s latest 0" }));

        // A 409 has one fixed meaning here, so the message is the program's own and the registry's
        // wording is dropped.
        fake->registration = [] { throw status(409, "{\"message\":\"whatever the registry says\"}"); };
        try {
            service.registerNewSchema(context, "s", avroString());
            QFAIL("no failure");
        } catch (const pt::exception::SchemaCompatibilityException& e) {
            QCOMPARE(e.message(), QStringLiteral("Schema being registered is incompatible with an earlier schema"));
        }
        // For a 422 the registry's message explains what is wrong with the schema, so it is passed
        // on. The two raw bytes are the UTF-8 form of the accented letter.
        fake->registration = [] { throw status(422, "{\"message\":\"bad \xc3\xa9\"}"); };
        try {
            service.registerNewSchema(context, "s", avroString());
            QFAIL("no failure");
        } catch (const pt::exception::ValidationException& e) {
            QCOMPARE(e.message(), QStringLiteral("Invalid schema. Error from registry: bad \u00e9"));
        }
        // An answer that is not the registry's JSON, for example from a proxy in between, is shown
        // as it is.
        fake->registration = [] { throw status(422, "<html>proxy says no</html>"); };
        try {
            service.registerNewSchema(context, "s", avroString());
            QFAIL("no failure");
        } catch (const pt::exception::ValidationException& e) {
            QCOMPARE(e.message(), QStringLiteral("Invalid schema. Error from registry: <html>proxy says no</html>"));
        }
        // A large body that is not the registry's error JSON shows its start only.
        fake->registration = [] { throw status(422, "<html>" + QByteArray(8 << 20, 'x') + "</html>"); };
        try {
            service.registerNewSchema(context, "s", avroString());
            QFAIL("no failure");
        } catch (const pt::exception::ValidationException& e) {
            const QString prefix = QStringLiteral("Invalid schema. Error from registry: <html>xxx");
            QVERIFY(e.message().startsWith(prefix));
            // The prefix already includes nine characters of the body. The cut text may have 2000
            // characters and three dots, which stays within these bounds.
            QVERIFY2(e.message().size() <= prefix.size() + 2000, qPrintable(QString::number(e.message().size())));
            QVERIFY(e.message().endsWith(QStringLiteral("...")));
        }
        // With no body at all the text falls back to the exception's own description, which starts
        // with the status.
        fake->registration = [] { throw status(422); };
        try {
            service.registerNewSchema(context, "s", avroString());
            QFAIL("no failure");
        } catch (const pt::exception::ValidationException& e) {
            QVERIFY(e.message().startsWith(QStringLiteral("Invalid schema. Error from registry: Status 422")));
        }

        // Forgets the calls of the registrations above, so the comparison below covers only the
        // operations that follow.
        fake->calls.clear();
        QCOMPARE(service.checksSchemaCompatibility(context, "s", avroString()).getIsCompatible(), true);
        service.deleteSchemaSubject(context, "s", "2", true);
        service.deleteSchemaSubjectEntirely(context, "s", false);
        service.updateSchemaCompatibility(context, "s", srm::Compatibility::NONE);
        service.updateGlobalSchemaCompatibility(context, srm::Compatibility::FORWARD_TRANSITIVE);
        QCOMPARE(service.getAllSubjectNames(context), (QStringList { "a", "b" }));
        // One call for each operation: the check runs against the latest version with details
        // switched on, the deletions pass on their permanent flag, and the names are asked for
        // without a prefix and without deleted subjects.
        QCOMPARE(fake->calls,
            (QStringList { "check s latest 1", "delete s 2 1", "deleteAll s 0", "putLevel s",
                "putGlobal FORWARD_TRANSITIVE", "subjects 0 0" }));

        // A cluster without a registry client gives a validation error the user can read, not an
        // access through a null pointer.
        orvanta::model::cluster::ClusterContext withoutRegistry;
        QVERIFY_THROWS_EXCEPTION(pt::exception::ValidationException, service.getAllSubjectNames(withoutRegistry));
    }
};

QTEST_GUILESS_MAIN(tst_SchemaRegistryClient)
#include "tst_SchemaRegistryClient.moc"
