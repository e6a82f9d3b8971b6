/*
 * Drives KafkaProtocolClient against a scripted FakeBroker and checks version negotiation,
 * OAUTHBEARER login, reconnecting, cancelling and the kind of failure that each broken broker
 * leads to. Each broker script is a lambda that reads requests and answers them in the order the
 * client sends them, while the test body blocks in a client call. Locals that a script fills in
 * are declared before the broker, so they outlive it, and are compared only after the client call
 * has ended. When a script returns, its connection is dropped, so several scripts end with a read
 * or a wait just to hold it open.
 */
#include "FakeBroker.h"
#include "kafka/protocol/ApiKey.h"
#include "kafka/protocol/KafkaErrorCode.h"
#include "kafka/protocol/KafkaProtocolClient.h"
#include "kafka/protocol/ProtocolException.h"
#include "kafka/protocol/ProtocolReader.h"
#include "kafka/protocol/ProtocolWriter.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QTest>
#include <atomic>
#include <functional>
#include <thread>

using namespace orvanta::kafka::protocol;
using Kind = ProtocolException::Kind;
using orvanta::tests::FakeBroker;

namespace {

// The ProtocolException the call ends with; none when it succeeds.
std::optional<ProtocolException> failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const ProtocolException& e) {
        // Copies the exception into the optional so that it outlives the handler. Other exception
        // types are not caught here and so never pass for an expected failure.
        return e;
    }
    return std::nullopt;
}

// Answers the version request, then one DescribeCluster with the given
// cluster id, no controller and no brokers.
void answerDescribeCluster(FakeBroker& b, const QString& clusterId)
{
    auto hello = b.readRequest();
    // Each triple is an API key with its lowest and highest version. Offering key 60
    // (DescribeCluster) up to v1 matters, because the body below contains the Int8 field that
    // exists only from v1.
    b.answer(hello->correlationId, FakeBroker::apiVersionsBody(3, 0, { { 18, 0, 3 }, { 60, 0, 1 } }));
    auto describe = b.readRequest();
    ProtocolWriter w(true);
    w.writeInt32(0);
    w.writeInt16(0);
    w.writeNullableString(std::nullopt);
    w.writeInt8(1);
    w.writeString(clusterId);
    w.writeInt32(-1);
    w.writeArrayLength(0);
    w.writeInt32(0);
    w.writeEmptyTaggedFields();
    // The true goes with the flexible body built above. The ApiVersions answers leave it out even
    // at v3, because Kafka keeps the old response header, without tagged fields, for that API.
    b.answer(describe->correlationId, w.data(), true);
}

ProtocolConfig configFor(const FakeBroker& broker)
{
    ProtocolConfig config;
    config.bootstrapServers = { broker.address() };
    // Short limits keep the failure tests quick. The waits in the broker scripts and the 3000 ms
    // bound further down are chosen around these values.
    config.connectTimeout = std::chrono::milliseconds(500);
    config.requestTimeout = std::chrono::milliseconds(500);
    return config;
}

} // namespace

class tst_ProtocolConnection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The client opens with v3, learns from the v0 error answer that the broker stops at v2, and
    // asks again with v2, the highest version both sides know.
    void apiVersionsFallsBackToTheBrokersVersion()
    {
        QList<qint16> askedVersions;
        FakeBroker broker([&](FakeBroker& b) {
            auto first = b.readRequest();
            askedVersions.append(first->version);
            // Too new for this broker: it answers in v0 with its own ApiVersions range.
            b.answer(first->correlationId,
                FakeBroker::apiVersionsBody(0, KafkaErrorCode::UnsupportedVersion, { { 18, 0, 2 } }));
            auto second = b.readRequest();
            askedVersions.append(second->version);
            b.answer(second->correlationId, FakeBroker::apiVersionsBody(2, 0, { { 18, 0, 2 }, { 3, 0, 8 } }));
            // Holds the connection open until the client sends more or closes, instead of dropping
            // it as soon as the second answer is out.
            b.readRequest();
        });
        KafkaProtocolClient client(configFor(broker));
        const BrokerApiVersions versions = client.apiVersions();
        QCOMPARE(askedVersions, (QList<qint16> { 3, 2 }));
        // Key 3 is listed only in the second answer, so this range proves that the result comes
        // from the retry and not from the error answer.
        QCOMPARE(versions.apis.value(3), (ApiVersionRange { 0, 8 }));
    }

    void oauthBearerExchange_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("unsecuredConfig");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("given token") << "my.jwt.token"
                                     << "" << true;
        QTest::newRow("unsecured token") << ""
                                         << "principal=alice" << true;
        QTest::newRow("refused token") << "expired.jwt.token"
                                       << "" << false;
    }
    void oauthBearerExchange()
    {
        QFETCH(QString, token);
        QFETCH(QString, unsecuredConfig);
        QFETCH(bool, accepted);
        QByteArray initial;
        QByteArray acknowledgement;
        qint16 authenticateVersion = -1;
        FakeBroker broker([&](FakeBroker& b) {
            auto hello = b.readRequest();
            // Key 17 is SaslHandshake and key 36 SaslAuthenticate. Offering 36 up to v2 is what
            // makes the test expect authenticateVersion 2, a flexible version, hence the true
            // passed to the readers and writers of that exchange.
            b.answer(
                hello->correlationId, FakeBroker::apiVersionsBody(3, 0, { { 18, 0, 3 }, { 17, 0, 1 }, { 36, 0, 2 } }));
            auto handshake = b.readRequest();
            // SaslHandshake has no flexible version, so this writer uses the classic length
            // encoding, unlike the one for the authenticate answers.
            ProtocolWriter offer;
            offer.writeInt16(0);
            offer.writeArrayLength(1);
            offer.writeString(QStringLiteral("OAUTHBEARER"));
            b.answer(handshake->correlationId, offer.data());
            const auto authenticateAnswer = [&b](qint32 correlationId, qint16 error, const QByteArray& bytes) {
                ProtocolWriter w(true);
                w.writeInt16(error);
                w.writeNullableString(
                    error ? std::optional<QString>(QStringLiteral("Authentication failed")) : std::nullopt);
                w.writeBytes(bytes);
                w.writeInt64(0);
                w.writeEmptyTaggedFields();
                b.answer(correlationId, w.data(), true);
            };
            auto first = b.readRequest();
            authenticateVersion = first->version;
            // The authentication bytes are the first field of the request body, so a single
            // readBytes yields the client's initial message.
            initial = ProtocolReader(first->body, true).readBytes();
            if (accepted) {
                authenticateAnswer(first->correlationId, 0, {});
                b.readRequest();
                return;
            }
            // RFC 7628: the server explains, the client acknowledges, the server fails.
            authenticateAnswer(first->correlationId, 0, R"({"status":"invalid_token"})");
            auto second = b.readRequest();
            acknowledgement = ProtocolReader(second->body, true).readBytes();
            authenticateAnswer(second->correlationId, KafkaErrorCode::SaslAuthenticationFailed, {});
        });
        ProtocolConfig config = configFor(broker);
        config.securityProtocol = SecurityProtocol::SaslPlaintext;
        config.saslMechanism = SaslMechanism::OAuthBearer;
        config.oauthToken = token;
        config.oauthbearerConfig = unsecuredConfig;
        KafkaProtocolClient client(config);
        const auto failure = failureOf([&] { client.apiVersions(); });
        // Checked before the outcome: the value is still -1 if the client gave up before it sent
        // SaslAuthenticate, which tells a broken handshake from a refused token.
        QCOMPARE(authenticateVersion, qint16(2));
        if (accepted) {
            QVERIFY2(!failure, failure ? qPrintable(failure->message()) : "");
        } else {
            QVERIFY(failure);
            QCOMPARE(failure->kind(), Kind::Authentication);
            // The text appears only in the JSON of the first answer, while the final answer just
            // says "Authentication failed". The client therefore has to keep the first explanation
            // across the acknowledgement round.
            QVERIFY2(failure->message().contains(QStringLiteral("invalid_token")), qPrintable(failure->message()));
            QCOMPARE(acknowledgement, QByteArray(1, '\x01'));
        }
        // The literals are split after \x01 because a hex escape takes in every hex digit that
        // follows: written in one piece, "\x01auth" would start with the character \x01a. For the
        // unsecured token only the part up to the first dot is compared.
        if (!token.isEmpty())
            QCOMPARE(initial,
                "n,,\x01"
                "auth=Bearer "
                    + token.toUtf8() + "\x01\x01");
        else
            QVERIFY2(initial.startsWith("n,,\x01"
                                        "auth=Bearer eyJhbGciOiJub25lIn0."),
                initial.constData());
    }

    void aConnectionTheBrokerClosedIsOpenedAgain()
    {
        FakeBroker broker([](FakeBroker& b) {
            answerDescribeCluster(b, QStringLiteral("cluster-%1").arg(b.connection()));
            // Then the broker drops the idle connection.
        });
        KafkaProtocolClient client(configFor(broker));
        QCOMPARE(client.describeCluster(false).clusterId, std::optional<QString>(QStringLiteral("cluster-0")));
        // The script runs once per connection and connection() counts from 0. Waiting for 1 makes
        // sure the first run is over before the client calls again, so the second call really
        // meets a dropped connection.
        QTRY_COMPARE(broker.connection(), 1);
        QCOMPARE(client.describeCluster(false).clusterId, std::optional<QString>(QStringLiteral("cluster-1")));
    }

    // The cluster id has no text and the controller id is -1. Both must come out as empty
    // optionals, not as an empty string and a broker numbered -1.
    void anEmptyClusterIdIsAbsent()
    {
        FakeBroker broker([](FakeBroker& b) { answerDescribeCluster(b, QString()); });
        KafkaProtocolClient client(configFor(broker));
        const ClusterDescription description = client.describeCluster(false);
        QCOMPARE(description.clusterId, std::nullopt);
        QVERIFY(!description.controller.has_value());
    }

    void brokenBrokersFailClearlyInBoundedTime_data()
    {
        // The behaviour number selects the case in the broker's switch, so rows and cases must be
        // changed together. The expected kind is stored and compared as an int.
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<int>("kind");
        QTest::newRow("drops the connection mid-request") << 0 << int(Kind::Network);
        QTest::newRow("never answers") << 1 << int(Kind::Timeout);
        QTest::newRow("announces a huge frame") << 2 << int(Kind::Malformed);
        QTest::newRow("answers another correlation id") << 3 << int(Kind::Malformed);
        QTest::newRow("truncated body") << 4 << int(Kind::Malformed);
        QTest::newRow("stops halfway through a frame") << 5 << int(Kind::Network);
        QTest::newRow("shares no version of the request") << 6 << int(Kind::Unsupported);
    }
    void brokenBrokersFailClearlyInBoundedTime()
    {
        QFETCH(int, behaviour);
        QFETCH(int, kind);
        FakeBroker broker([behaviour](FakeBroker& b) {
            auto request = b.readRequest();
            if (!request)
                return;
            switch (behaviour) {
            case 0:
                return;
            case 1:
                // Three times the 500 ms request time-out, so the client's own clock runs out
                // first. A shorter wait would close the connection early and turn the expected
                // Timeout into a Network failure.
                b.wait(1500);
                return;
            case 2:
                // The length prefix announces 0x7fffffff = 2147483647 bytes and only a correlation
                // id follows. The wait keeps the connection open, so the client has to object to
                // the length itself and not to a lost connection.
                b.writeRaw(QByteArray::fromHex("7fffffff00000001"));
                b.wait(200);
                return;
            case 3:
                // The body is well formed, which leaves the wrong correlation id as the only
                // reason to fail.
                b.answer(request->correlationId + 5, FakeBroker::apiVersionsBody(3, 0, {}));
                b.wait(200);
                return;
            case 4:
                // Error 0, then the compact array length 05, which means 5 - 1 = 4 entries, but
                // the data ends after the first entry's key 0x0012 = 18. The frame itself is
                // complete, so this is Malformed and not Network.
                b.answer(request->correlationId, QByteArray::fromHex("0000 05 0012"));
                b.wait(200);
                return;
            case 5:
                // Announces 0x20 = 32 bytes, sends 6 and closes. Unlike the truncated body, the
                // frame never completes, so the failure counts as Network.
                b.writeRaw(QByteArray::fromHex("00000020 00000001 0000"));
                return;
            case 6:
                // ApiVersions succeeds here. Metadata (key 3) is offered only as v13 to v14,
                // outside the client's own range, so the call must fail before a Metadata request
                // can be sent.
                b.answer(request->correlationId, FakeBroker::apiVersionsBody(3, 0, { { 18, 0, 3 }, { 3, 13, 14 } }));
                b.wait(200);
                return;
            }
        });
        KafkaProtocolClient client(configFor(broker));
        QElapsedTimer timer;
        timer.start();
        const auto failure = failureOf([&] { client.metadata(); });
        QVERIFY(failure);
        QCOMPARE(int(failure->kind()), kind);
        QVERIFY2(failure->message().contains(QStringLiteral("127.0.0.1")), qPrintable(failure->message()));
        // Leaves room for a connect and a request time-out of 500 ms each and for the 1500 ms
        // script, while still catching a client that hangs.
        QVERIFY(timer.elapsed() < 3000);
    }

    void nobodyListening()
    {
        int port = 0;
        {
            // The probe is there only to obtain a port number. Once this block ends nothing
            // listens on it, so the connection attempt below is refused.
            FakeBroker probe([](FakeBroker&) {});
            port = probe.address().section(QLatin1Char(':'), 1).toInt();
            // A connection makes the probe's accept return so it can close.
            KafkaProtocolClient wake(configFor(probe));
            // The empty script drops the connection at once, so this call is expected to fail.
            // failureOf swallows the exception and the result is ignored on purpose.
            failureOf([&] { wake.metadata(); });
        }
        ProtocolConfig config;
        config.bootstrapServers = { QStringLiteral("127.0.0.1:%1").arg(port) };
        KafkaProtocolClient client(config);
        const auto failure = failureOf([&] { client.metadata(); });
        QVERIFY(failure);
        QCOMPARE(failure->kind(), Kind::Network);
    }

    void cancelStopsAWaitingCall()
    {
        // The broker never answers and the time-out is far beyond the bound
        // below: only the cancel ends the call in time.
        std::atomic<bool> received { false };
        FakeBroker broker([&received](FakeBroker& b) {
            b.readRequest();
            received = true;
            // The limits are staggered: 60 s allowed for the cancel, 120 s until the script ends,
            // 240 s until the request times out. If cancel had no effect, the call would end too
            // late and with a kind other than Cancelled.
            b.waitForClose(120000);
        });
        ProtocolConfig config = configFor(broker);
        config.requestTimeout = std::chrono::milliseconds(240000);
        KafkaProtocolClient client(config);
        QElapsedTimer timer;
        std::thread canceller([&client, &received, &timer] {
            // Cancels only after the broker has the request, so the call is known to be under way.
            // The flag is atomic because the script and this thread share it.
            while (!received)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            timer.start();
            client.cancel();
        });
        const auto failure = failureOf([&] { client.metadata(); });
        QVERIFY(failure);
        QCOMPARE(failure->kind(), Kind::Cancelled);
        // The timer is started on the other thread; joining first makes it safe to read here.
        canceller.join();
        QVERIFY2(timer.elapsed() < 60000, qPrintable(QString::number(timer.elapsed())));
        // Cancelling is permanent: a later call on the same client throws too.
        QVERIFY_THROWS_EXCEPTION(ProtocolException, client.metadata());
    }

    void badBootstrapServers()
    {
        for (const QString& server :
            { QStringLiteral("nohostport"), QStringLiteral("host:0"), QStringLiteral("host:x") }) {
            ProtocolConfig config;
            config.bootstrapServers = { server };
            // The constructor stands outside failureOf, so it must accept a bad address; the error
            // is due at the first call.
            KafkaProtocolClient client(config);
            const auto failure = failureOf([&] { client.metadata(); });
            QVERIFY2(failure, qPrintable(server));
            QCOMPARE(failure->kind(), Kind::Configuration);
        }
        // The braces matter: with parentheses this line would declare a function. A default
        // configuration lists no servers, which must also fail at the call.
        KafkaProtocolClient none { ProtocolConfig() };
        QVERIFY_THROWS_EXCEPTION(ProtocolException, none.metadata());
    }
};

QTEST_GUILESS_MAIN(tst_ProtocolConnection)
#include "tst_ProtocolConnection.moc"
