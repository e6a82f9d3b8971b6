/*
 * Runs downloads against small local servers to check status handling, time-outs, proxies,
 * certificate trust, redirects and the size limit. A server gets a function that maps the raw
 * request to a raw answer, and URLDownload is pointed at the port the server reports. bodyOf() and
 * failureOf() turn the result or the IOException into a string for comparison. Trust manager,
 * connection time-out and proxy variables are process-wide, so a test that changes them has to put
 * them back for the ones that follow.
 */
#include "common/exception/IOException.h"
#include "common/http/MalformedURLException.h"
#include "common/http/OkHttpUtils.h"
#include "common/http/URLDownload.h"
#include "common/security/TrustAllX509TrustManager.h"
#include "common/security/TrustStoreManager.h"
#include "unit/common/support/CertificateFixtures.h"
#include "unit/common/support/TlsTestServer.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <atomic>
#include <thread>

using namespace orvanta::common::http;
using orvanta::common::exception::IOException;
using orvanta::common::security::TrustAllX509TrustManager;
using orvanta::common::security::TrustStoreManager;
using orvanta::tests::CertificateFixtures;
using orvanta::tests::httpAnswer;
using orvanta::tests::TlsTestServer;

namespace {

// Uses the name localhost and not an IP address, because the https tests check the certificate
// against the host name.
QString local(quint16 port, const QString& path = QStringLiteral("/x"), const QString& scheme = QStringLiteral("http"))
{
    return QStringLiteral("%1://localhost:%2%3").arg(scheme).arg(port).arg(path);
}

// The body, or a failure of the current test with the reason.
QString bodyOf(URLDownload& download)
{
    try {
        return download.asString();
    } catch (const IOException& e) {
        // Records the failure but does not leave the calling test, which goes on with the empty
        // string returned below.
        QTest::qFail(qPrintable(e.message()), __FILE__, __LINE__);
    }
    return {};
}

// An empty result means that the download succeeded. Exceptions other than IOException pass
// through to the test.
QString failureOf(URLDownload& download)
{
    try {
        download.asString();
    } catch (const IOException& e) {
        return e.message();
    }
    return {};
}

} // namespace

class HttpTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Must be declared after m_dir, since members are initialized in order and this one needs the
    // directory's path.
    CertificateFixtures m_files { m_dir.path() };

    // Answers by path: /empty, /error, /moved, /latin1, else "hello".
    static QByteArray route(const QByteArray& request)
    {
        // Looks at the request line alone, so header text cannot match. The spaces around each
        // path make it match as a whole, for GET and HEAD alike.
        const QByteArray line = request.left(request.indexOf("\r\n"));
        if (line.contains(" /empty "))
            return httpAnswer(200, "");
        if (line.contains(" /error "))
            return httpAnswer(500, "broken");
        if (line.contains(" /missing "))
            return httpAnswer(404, "");
        // A relative target that the client has to resolve against the address it asked for.
        if (line.contains(" /moved "))
            return httpAnswer(301, "", "Location: /x\r\n");
        // The single byte E4 is "ä" in ISO-8859-1 and not valid as UTF-8, so the client has to use
        // the declared charset.
        if (line.contains(" /latin1 "))
            return httpAnswer(200, "\xe4", "Content-Type: text/plain; charset=ISO-8859-1\r\n");
        return httpAnswer(200, "hello");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_files.makeAll());
        // Starts without a replacement trust manager; tests that install one go back to this
        // state.
        TrustStoreManager::setSystemTrustManager(nullptr);
    }

    void addressesAndTextForm()
    {
        QVERIFY_THROWS_EXCEPTION(MalformedURLException, URLDownload(QStringLiteral("not an address")));
        // This address is well formed, but its scheme is not one for a download.
        QVERIFY_THROWS_EXCEPTION(MalformedURLException, URLDownload(QStringLiteral("file:///etc/passwd")));
        const URLDownload direct(QStringLiteral("https://example.org/a?b=c"));
        QCOMPARE(direct.toString(), QStringLiteral("URLDownload(source=https://example.org/a?b=c, proxy=null)"));
        const URLDownload proxied(
            QStringLiteral("http://example.org/"), OkHttpUtils::getHttpProxy("127.0.0.1", 3128), std::nullopt);
        QCOMPARE(proxied.toString(),
            QStringLiteral("URLDownload(source=http://example.org/, proxy=HTTP @ 127.0.0.1/127.0.0.1:3128)"));
        // 65536 and -1 lie just outside the range of a port number, 0 to 65535.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, OkHttpUtils::getHttpProxy("127.0.0.1", 65536));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, OkHttpUtils::getHttpProxy("127.0.0.1", -1));
        // The part after "Basic" is the Base64 form of "user:pw".
        QCOMPARE(OkHttpUtils::getProxyAuthenticator("user", "pw").headerValue(), QByteArray("Basic dXNlcjpwdw=="));
    }

    void answersByStatus()
    {
        // The empty first argument gives a server without certificate and key, which answers plain
        // http.
        TlsTestServer server({}, route);
        URLDownload hello(local(server.port()));
        QCOMPARE(hello.asString(), QStringLiteral("hello"));
        QVERIFY(
            server.lastRequest().contains(QByteArray("User-Agent: " + QByteArray(OkHttpUtils::UserAgent) + "\r\n")));
        QCOMPARE(hello.asString(), QStringLiteral("hello")); // one object, several requests
        URLDownload empty(local(server.port(), "/empty"));
        // An empty body with status 200 is a valid result, not a failure.
        QCOMPARE(empty.asString(), QString());
        URLDownload error(local(server.port(), "/error"));
        QCOMPARE(failureOf(error), QStringLiteral("Request failed with status 500"));
        URLDownload latin1(local(server.port(), "/latin1"));
        QCOMPARE(latin1.asString(), QStringLiteral("ä"));
        URLDownload moved(local(server.port(), "/moved"));
        QVERIFY(moved.canBeReached());
        // The last request shows two things: the redirect from /moved was followed, and the method
        // was still HEAD afterwards.
        QVERIFY(server.lastRequest().startsWith("HEAD /x "));
        URLDownload missing(local(server.port(), "/missing"));
        // An error status is an answer, so the result is false and no exception is thrown.
        QVERIFY(!missing.canBeReached());
    }

    void noResponseIsAnIoError()
    {
        quint16 port = 0;
        {
            // The server lives just long enough to obtain a port number. After the block nobody
            // listens there, so the connection is refused.
            TlsTestServer closed({}, route);
            port = closed.port();
        }
        URLDownload refused(local(port));
        QVERIFY(!failureOf(refused).isEmpty());
        // Unlike with the 404 above, there is no answer to judge, so the call throws instead of
        // returning false.
        QVERIFY_THROWS_EXCEPTION(IOException, refused.canBeReached());

        // a server that does not answer until the request gave up: the read
        // time-out ends the request (however slow a loaded machine is)
        std::atomic_bool gaveUp { false };
        // The handler sleeps in steps of 100 ms, at most 600 of them, so it ends after about a
        // minute even if the flag is never set. The flag is declared before the server because the
        // handler refers to it.
        TlsTestServer slow({}, [&gaveUp](const QByteArray&) {
            for (int i = 0; i < 600 && !gaveUp; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            return httpAnswer(200, "late");
        });
        URLDownload waiting(local(slow.port()));
        QElapsedTimer timer;
        timer.start();
        const QString failure = failureOf(waiting);
        // Releases the handler so that the server need not sit out the rest of its wait.
        gaveUp = true;
        QVERIFY(!failure.isEmpty());
        // An earlier end would mean that something else than the read time-out failed. The 500 ms
        // allow for imprecise timers.
        QVERIFY(timer.elapsed() >= URLDownload::ReadTimeoutMs - 500);
    }

    void directEvenWhenTheEnvironmentNamesAProxy()
    {
        TlsTestServer server({}, route);
        // A download that followed these variables would go to port 1, where no server is
        // expected, and fail.
        qputenv("http_proxy", "http://127.0.0.1:1");
        qputenv("HTTP_PROXY", "http://127.0.0.1:1");
        URLDownload download(local(server.port()));
        const QString body = download.asString();
        // Removed before the comparison, since a failing QCOMPARE leaves the function and would
        // keep the variables set for later tests.
        qunsetenv("http_proxy");
        qunsetenv("HTTP_PROXY");
        QCOMPARE(body, QStringLiteral("hello"));
    }

    void proxyWithBasicAuthentication()
    {
        // The password contains a colon itself; it must be sent unchanged after the first colon,
        // which ends the user name.
        const QByteArray expected = QByteArray("Proxy-Authorization: Basic " + QByteArray("user:pa:ss").toBase64());
        std::atomic<int> challenged { 0 };
        TlsTestServer proxy({}, [&](const QByteArray& request) {
            if (!request.contains(expected)) {
                ++challenged;
                return httpAnswer(407, "", "Proxy-Authenticate: Basic realm=\"test\"\r\n");
            }
            return httpAnswer(200, "via proxy");
        });
        // Names under .invalid do not resolve, so an answer can come from the proxy alone.
        URLDownload withCredentials(QStringLiteral("http://target.invalid/page"),
            OkHttpUtils::getHttpProxy("127.0.0.1", proxy.port()), OkHttpUtils::getProxyAuthenticator("user", "pa:ss"));
        QCOMPARE(withCredentials.asString(), QStringLiteral("via proxy"));
        QCOMPARE(challenged.load(), 1); // the credentials followed the challenge
        // A proxy receives the full address in the request line, where a normal server would see
        // just the path.
        QVERIFY(proxy.lastRequest().startsWith("GET http://target.invalid/page "));

        URLDownload without(QStringLiteral("http://target.invalid/page"),
            OkHttpUtils::getHttpProxy("127.0.0.1", proxy.port()), std::nullopt);
        // Without credentials the challenge cannot be answered, and the 407 is reported like other
        // error statuses.
        QCOMPARE(failureOf(without), QStringLiteral("Request failed with status 407"));
    }

    void httpsTrustsTheApplicationTrustStore()
    {
        // The handshake loads the whole trust store within the connection
        // time-out: on a loaded machine with the sanitizers that can take
        // longer than the usual 2 s. Trust is what this test is about.
        URLDownload::setConnectTimeout(std::chrono::seconds(60));
        // The guard restores the time-out also when a failing check leaves the test early.
        const auto usualTimeout = qScopeGuard(
            [] { URLDownload::setConnectTimeout(std::chrono::milliseconds(URLDownload::ConnectTimeoutMs)); });
        TlsTestServer server({ m_files.path("server-chain.pem"), m_files.path("server.key"), {}, 0 }, route);
        const QString address = local(server.port(), "/x", "https");
        const QString store = m_files.path("ssl/ve_truststore.jks");
        TrustStoreManager::createTruststoreFileIfNotExist(store, false);
        URLDownload untrusted(address);
        // The server's issuer is not in the store yet, so the same address that works further down
        // must fail here.
        QVERIFY(!failureOf(untrusted).isEmpty());

        {
            // The block ends the manager's life after flush() has written the certificate and
            // before the store is set up again.
            TrustStoreManager manager(store, false);
            QVERIFY(manager.addCertificate("test[custom]", m_files.path("ca.pem")));
            QVERIFY(manager.flush());
        }
        // URLDownload is not given the store's path; it relies on the trust set up through
        // TrustStoreManager.
        TrustStoreManager::createTruststoreFileIfNotExist(store, false);
        URLDownload trusted(address);
        QCOMPARE(bodyOf(trusted), QStringLiteral("hello"));

        // accepting non-trusted certificates: a self-signed server is accepted, its host name still checked
        TlsTestServer selfSigned({ m_files.path("selfsigned.pem"), m_files.path("selfsigned.key"), {}, 0 }, route);
        TlsTestServer wrongHost({ m_files.path("other-ca.pem"), m_files.path("other-ca.key"), {}, 0 }, route);
        // Tried before the trust manager is replaced, to show that the later success is due to the
        // replacement.
        URLDownload refusedSelfSigned(local(selfSigned.port(), "/x", "https"));
        QVERIFY(!failureOf(refusedSelfSigned).isEmpty());
        TrustStoreManager::setSystemTrustManager(std::make_shared<TrustAllX509TrustManager>());
        URLDownload acceptedSelfSigned(local(selfSigned.port(), "/x", "https"));
        QCOMPARE(bodyOf(acceptedSelfSigned), QStringLiteral("hello"));
        URLDownload otherHost(local(wrongHost.port(), "/x", "https"));
        QVERIFY(!failureOf(otherHost).isEmpty());
        // The setting is global, and accepting every certificate would hide trust failures in
        // later tests.
        TrustStoreManager::setSystemTrustManager(nullptr);
    }

    void redirectsFromHttpsStayOnHttps()
    {
        TlsTestServer plain({}, route);
        // Each redirect target needs the port of a running server, which fixes the order here:
        // plain, secure, then the one that redirects to secure.
        const QByteArray toPlain = local(plain.port()).toUtf8();
        TlsTestServer secure(
            { m_files.path("selfsigned.pem"), m_files.path("selfsigned.key"), {}, 0 }, [&](const QByteArray& request) {
                if (request.startsWith("GET /to-http "))
                    return httpAnswer(302, "", "Location: " + toPlain + "\r\n");
                if (request.startsWith("GET /to-https "))
                    return httpAnswer(302, "", "Location: /x\r\n");
                return httpAnswer(200, "secure");
            });
        const QByteArray toSecure = local(secure.port(), "/x", "https").toUtf8();
        TlsTestServer upgrading(
            {}, [&](const QByteArray&) { return httpAnswer(302, "", "Location: " + toSecure + "\r\n"); });
        // The certificate is self-signed. Without this manager the first request would already
        // fail in the handshake, and the redirect would not be tested.
        TrustStoreManager::setSystemTrustManager(std::make_shared<TrustAllX509TrustManager>());
        URLDownload downgraded(local(secure.port(), "/to-http", "https"));
        const QString failure = failureOf(downgraded);
        URLDownload sameScheme(local(secure.port(), "/to-https", "https"));
        const QString sameSchemeBody = sameScheme.asString();
        URLDownload upgraded(local(upgrading.port()));
        const QString upgradedBody = upgraded.asString();
        // Reset before the first check, because a failing one returns at once and would leave the
        // permissive manager in place.
        TrustStoreManager::setSystemTrustManager(nullptr);
        QVERIFY2(!failure.isEmpty(), "an https request followed a redirect to http");
        // No connection at all: the redirect is refused before anything is sent in plain text.
        QCOMPARE(plain.connections(), 0);
        QCOMPARE(sameSchemeBody, QStringLiteral("secure"));
        // The opposite direction, from http to https, is allowed.
        QCOMPARE(upgradedBody, QStringLiteral("secure"));
    }

    void bodiesAreBounded_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("refused");
        const QByteArray limit(URLDownload::MaxBodyBytes, 'v');
        const QByteArray beyond = limit + 'v';
        // Without a Content-Length the body ends when the connection closes, so the client can
        // find its size just by counting what it reads.
        const QByteArray unsized = "HTTP/1.1 200 X\r\nConnection: close\r\n\r\n";
        QTest::newRow("at the limit") << httpAnswer(200, limit) << false;
        QTest::newRow("at the limit, no length") << unsized + limit << false;
        QTest::newRow("one byte more") << httpAnswer(200, beyond) << true;
        QTest::newRow("one byte more, no length") << unsized + beyond << true;
        // Announces nine billion bytes but sends one, so the announced length has to be enough for
        // a refusal. The number also exceeds 32 bits, where a narrower type would wrap to a
        // smaller value.
        QTest::newRow("length alone too large")
            << QByteArray("HTTP/1.1 200 X\r\nContent-Length: 9000000000\r\nConnection: close\r\n\r\nv") << true;
    }

    void bodiesAreBounded()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, refused);
        TlsTestServer server({}, [&](const QByteArray&) { return answer; });
        URLDownload download(local(server.port()));
        // Has to hold for the refused rows too: the limit applies to a body that is read, not to a
        // length that is announced.
        QVERIFY(download.canBeReached()); // a HEAD request reads no body
        if (refused) {
            const QString failure = failureOf(download);
            // The end of the message is compared to make sure that the size limit, and not some
            // other error, stopped the download.
            QVERIFY2(failure.endsWith(QStringLiteral("larger than %1 bytes").arg(URLDownload::MaxBodyBytes)),
                qPrintable(failure));
        } else {
            // A body of exactly the limit is accepted and arrives complete.
            QCOMPARE(download.asString().size(), URLDownload::MaxBodyBytes);
        }
    }
};

QTEST_GUILESS_MAIN(HttpTest)
#include "tst_Http.moc"
