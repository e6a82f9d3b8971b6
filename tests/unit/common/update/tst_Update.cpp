/*
 * Checks how the update request is built and how its answer is read, against a local server that
 * gives each test a canned reply. A test puts the server's port into the build info, runs CallHome
 * with direct or proxy settings, and looks at the returned versions or at the exception's message.
 * Proxy tests name a port whose server is already gone, so the proxied attempt fails and the
 * direct one decides the outcome.
 */
#include "common/buildinfo/BuildInfo.h"
#include "common/exception/VeFxException.h"
#include "common/preferences/ProxyPreferences.h"
#include "common/update/CallHome.h"
#include "unit/common/support/TlsTestServer.h"

#include <QtTest/QTest>

using namespace orvanta::common::update;
using orvanta::common::buildinfo::BuildInfo;
using orvanta::common::exception::VeFxException;
using orvanta::common::preferences::ProxyPreferences;
using orvanta::tests::httpAnswer;
using orvanta::tests::TlsTestServer;

namespace {

// The running version is fixed at 0.0.8, below the 0.1.0 and 0.2.0 that the servers offer.
BuildInfo buildInfo(const QString& latestUrl)
{
    return BuildInfo(QHash<QString, QString> { { "version", "0.0.8" }, { "latestReleaseVersionUrl", latestUrl } });
}

// The server lives only for this call, so its listener is gone by the time a caller uses the port
// number.
quint16 closedPort()
{
    TlsTestServer server({}, [](const QByteArray&) { return QByteArray(); });
    return server.port();
}

// Returns an empty text when nothing was thrown, so a caller's check on the message also fails on
// an unexpected success. Exceptions of other types pass through to the test.
QString failureOf(CallHome& home)
{
    try {
        home.getAllAvailableVersions(false);
    } catch (const VeFxException& e) {
        return e.message();
    }
    return {};
}

} // namespace

class UpdateTest : public QObject
{
    Q_OBJECT

    ProxyPreferences m_direct { false, "", "", false, "", "", false };

private Q_SLOTS:
    void requestAddress()
    {
        const BuildInfo info = buildInfo("https://updates.example/latest");
        // No machine or installation identifier goes with the request.
        QCOMPARE(
            CallHome::requestAddress(info, true), QStringLiteral("https://updates.example/latest?vn=0.0.8&mn=true"));
        QCOMPARE(
            CallHome::requestAddress(info, false), QStringLiteral("https://updates.example/latest?vn=0.0.8&mn=false"));
        // Without an address entry, the literal text "null" stands in its place.
        const BuildInfo none(QHash<QString, QString> { { "version", "0.0.8" } });
        QVERIFY(CallHome::requestAddress(none, false).startsWith("null?vn=0.0.8"));
        QCOMPARE(CallHomeVersion::builder().name("n").version("1").toString(),
            QStringLiteral("CallHomeVersion.CallHomeVersionBuilder(name=n, version=1)"));
    }

    void answerWithUnknownMembersIsRead()
    {
        TlsTestServer server({}, [](const QByteArray&) {
            return httpAnswer(200, R"({"name":"Orvanta","version":"0.1.0","released":"2026-12-01","notes":[1,2]})",
                "Content-Type: application/json\r\n");
        });
        const BuildInfo info = buildInfo(QStringLiteral("http://localhost:%1/latest").arg(server.port()));
        CallHome home(info, m_direct);
        const auto versions = home.getAllAvailableVersions(true);
        QCOMPARE(versions.size(), 1);
        QCOMPARE(versions.first().getFullVersion(), QStringLiteral("0.1.0"));
        // The space after true ends the request target, so this also shows that no further
        // parameter follows.
        QVERIFY(server.lastRequest().startsWith("GET /latest?vn=0.0.8&mn=true "));
        QVERIFY(server.lastRequest().contains("&mn=true "));
        QVERIFY(info.getVersion().shouldBeUpdatedTo(versions).has_value());
    }

    void unreachableProxyFallsBackToTheDirectRequest()
    {
        TlsTestServer server(
            {}, [](const QByteArray&) { return httpAnswer(200, R"({"name":"x","version":"0.2.0"})"); });
        const BuildInfo info = buildInfo(QStringLiteral("http://localhost:%1/latest").arg(server.port()));
        ProxyPreferences proxy(true, "127.0.0.1", QString::number(closedPort()), true, "user", "pw", false);
        CallHome home(info, proxy);
        QCOMPARE(home.getAllAvailableVersions(false).first().getFullVersion(), QStringLiteral("0.2.0"));
        // One connection means that the proxied attempt never reached this server and only the
        // direct one did.
        QCOMPARE(server.connections(), 1);
    }

    void bothAttemptsFailing()
    {
        TlsTestServer server({}, [](const QByteArray&) { return httpAnswer(500, "down"); });
        const BuildInfo info = buildInfo(QStringLiteral("http://localhost:%1/latest").arg(server.port()));
        ProxyPreferences proxy(true, "127.0.0.1", QString::number(closedPort()), false, "", "", false);
        CallHome home(info, proxy);
        const QString message = failureOf(home);
        QVERIFY2(message.startsWith("Could not connect to update server. ["), qPrintable(message));
        // The message lists the attempts as "[first], [second]". Splitting at "], [" leaves the
        // opening bracket on the first part and the closing one on the second, which is why the
        // last check below ends in ")]".
        const QStringList lines
            = message.mid(QStringLiteral("Could not connect to update server. ").size()).split("], [");
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].contains("using: URLDownload(source=http://localhost")
                && lines[0].contains("proxy=HTTP @ 127.0.0.1"),
            qPrintable(lines[0]));
        // Status 500 can only come from the test server, so the second attempt did go there
        // directly, with no proxy.
        QVERIFY2(lines[1].contains("Request failed with status 500") && lines[1].endsWith("proxy=null)]"),
            qPrintable(lines[1]));
    }

    // All rows answer with status 200, so the failure has to come from reading the body.
    void badAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("not json") << httpAnswer(200, "<html>maintenance</html>");
        QTest::newRow("empty body") << httpAnswer(200, "");
        QTest::newRow("json array") << httpAnswer(200, "[1,2]");
        QTest::newRow("version not a text") << httpAnswer(200, R"({"name":"x","version":1})");
    }

    void badAnswers()
    {
        QFETCH(QByteArray, answer);
        TlsTestServer server({}, [answer](const QByteArray&) { return answer; });
        const BuildInfo info = buildInfo(QStringLiteral("http://localhost:%1/latest").arg(server.port()));
        CallHome home(info, m_direct);
        const QString message = failureOf(home);
        // With direct settings there is only one attempt, so the separator between attempts must
        // not appear.
        QVERIFY2(message.startsWith("Could not connect to update server. [") && !message.contains("], ["),
            qPrintable(message));
    }

    // An unreadable version is no failure: the call returns normally, and the result just never
    // counts as an update.
    void unparsableVersionIsUnknown()
    {
        TlsTestServer server({}, [](const QByteArray&) { return httpAnswer(200, R"({"name":"x","version":"soon"})"); });
        const BuildInfo info = buildInfo(QStringLiteral("http://localhost:%1/latest").arg(server.port()));
        CallHome home(info, m_direct);
        const auto versions = home.getAllAvailableVersions(false);
        QVERIFY(!info.getVersion().shouldBeUpdatedTo(versions).has_value());
    }

    // The first case has a proxy port that is not a number, the second has no address to ask. Both
    // must surface as VeFxException, the same type as a failed connection.
    void badSettingsFailBeforeAnyAttempt()
    {
        ProxyPreferences badPort(true, "127.0.0.1", "eighty", false, "", "", false);
        const BuildInfo info = buildInfo("http://localhost:1/latest");
        CallHome home(info, badPort);
        QVERIFY(!failureOf(home).isEmpty());
        const BuildInfo noAddress(QHash<QString, QString> { { "version", "0.0.8" } });
        CallHome nowhere(noAddress, m_direct);
        QVERIFY_THROWS_EXCEPTION(VeFxException, nowhere.getAllAvailableVersions(false));
    }
};

QTEST_GUILESS_MAIN(UpdateTest)
#include "tst_Update.moc"
