#include "kafka/protocol/GssapiSession.h"
#include "kafka/protocol/OAuthBearerToken.h"
#include "kafka/protocol/ProtocolConfig.h"
#include "kafka/protocol/ProtocolException.h"
#include "kafka/protocol/ScramClient.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QTest>

using namespace orvanta::kafka::protocol;

class tst_ProtocolSecurity : public QObject
{
    Q_OBJECT

private:
    // RFC 7677, section 3: user "user", password "pencil".
    static constexpr const char* kNonce = "rOprNGfwEbeRWgbNEkqO";
    static constexpr const char* kServerFirst
        = "r=rOprNGfwEbeRWgbNEkqO%hvYDpWUa2RaTCAfuxFIlj)hNlF$k0,s=W22ZaJ0SNY7soEsUEjb6gQ==,i=4096";

    static void expectAuthenticationFailure(const std::function<void()>& call, const QString& fragment)
    {
        try {
            call();
            QFAIL("no exception");
        } catch (const ProtocolException& e) {
            QCOMPARE(e.kind(), ProtocolException::Kind::Authentication);
            QVERIFY2(e.message().contains(fragment), qPrintable(e.message()));
        }
    }

private Q_SLOTS:
    void scramSha256TestVector()
    {
        ScramClient scram(ScramClient::Algorithm::Sha256, QStringLiteral("user"), QStringLiteral("pencil"), kNonce);
        QCOMPARE(scram.clientFirstMessage(), QByteArray("n,,n=user,r=rOprNGfwEbeRWgbNEkqO"));
        QCOMPARE(scram.clientFinalMessage(kServerFirst),
            QByteArray("c=biws,r=rOprNGfwEbeRWgbNEkqO%hvYDpWUa2RaTCAfuxFIlj)hNlF$k0,"
                       "p=dHzbZapWIk4jUhN+Ute9ytag9zjfMHgsqmmiz7AndVQ="));
        scram.verifyServerFinal("v=6rriTRBi23WpRR/wtup+mMhUZUn/dB5nLTJRsjl95G4=");
    }

    void scramRejectsBadServers()
    {
        ScramClient wrongSignature(
            ScramClient::Algorithm::Sha256, QStringLiteral("user"), QStringLiteral("pencil"), kNonce);
        wrongSignature.clientFinalMessage(kServerFirst);
        expectAuthenticationFailure(
            [&] { wrongSignature.verifyServerFinal("v=AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="); },
            QStringLiteral("signature"));

        ScramClient serverError(
            ScramClient::Algorithm::Sha256, QStringLiteral("user"), QStringLiteral("pencil"), kNonce);
        serverError.clientFinalMessage(kServerFirst);
        expectAuthenticationFailure(
            [&] { serverError.verifyServerFinal("e=invalid-proof"); }, QStringLiteral("invalid-proof"));

        ScramClient noFinal(ScramClient::Algorithm::Sha512, QStringLiteral("user"), QStringLiteral("pencil"), kNonce);
        expectAuthenticationFailure([&] { noFinal.verifyServerFinal("v=abc="); }, QStringLiteral("signature"));

        const QList<QPair<QByteArray, QString>> badFirsts {
            { "r=someoneElse,s=W22ZaJ0SNY7soEsUEjb6gQ==,i=4096", QStringLiteral("nonce") },
            { "r=rOprNGfwEbeRWgbNEkqO,s=W22ZaJ0SNY7soEsUEjb6gQ==,i=4096", QStringLiteral("nonce") },
            { "r=rOprNGfwEbeRWgbNEkqOxyz,s=W22ZaJ0SNY7soEsUEjb6gQ==,i=1024", QStringLiteral("fewer than") },
            { "r=rOprNGfwEbeRWgbNEkqOxyz,s=W22ZaJ0SNY7soEsUEjb6gQ==,i=65537", QStringLiteral("more than the maximum") },
            { "r=rOprNGfwEbeRWgbNEkqOxyz,s=W22ZaJ0SNY7soEsUEjb6gQ==,i=2147483647",
                QStringLiteral("more than the maximum 65536") },
            { "r=rOprNGfwEbeRWgbNEkqOxyz,i=4096", QStringLiteral("malformed") },
            { "e=unknown-user", QStringLiteral("unknown-user") },
            { "m=ext,r=rOprNGfwEbeRWgbNEkqOxyz,s=W22ZaJ0SNY7soEsUEjb6gQ==,i=4096", QStringLiteral("extension") },
        };
        for (const auto& [message, fragment] : badFirsts) {
            ScramClient scram(ScramClient::Algorithm::Sha256, QStringLiteral("user"), QStringLiteral("pencil"), kNonce);
            expectAuthenticationFailure([&] { scram.clientFinalMessage(message); }, fragment);
        }
        // Kafka's largest count and the client's own bound are still computed.
        for (const char* count : { "16384", "65536" }) {
            ScramClient scram(ScramClient::Algorithm::Sha512, QStringLiteral("user"), QStringLiteral("pencil"), kNonce);
            QVERIFY(
                scram.clientFinalMessage(QByteArray("r=rOprNGfwEbeRWgbNEkqOxyz,s=W22ZaJ0SNY7soEsUEjb6gQ==,i=") + count)
                    .startsWith("c=biws,r=rOprNGfwEbeRWgbNEkqOxyz,p="));
        }
    }

    void scramEscapesNamesAndMakesNonces()
    {
        ScramClient scram(ScramClient::Algorithm::Sha512, QStringLiteral("a=b,c"), QStringLiteral("p"));
        const QByteArray first = scram.clientFirstMessage();
        QVERIFY(first.startsWith("n,,n=a=3Db=2Cc,r="));
        QVERIFY(first.size() > QByteArray("n,,n=a=3Db=2Cc,r=").size() + 16);
        ScramClient other(ScramClient::Algorithm::Sha512, QStringLiteral("a=b,c"), QStringLiteral("p"));
        QVERIFY(other.clientFirstMessage() != first);
    }

    void oauthBearerInitialResponse()
    {
        QCOMPARE(OAuthBearerToken::initialResponse(QStringLiteral("tok")),
            QByteArray("n,,\x01"
                       "auth=Bearer tok\x01\x01"));
        QCOMPARE(
            OAuthBearerToken::initialResponse(QStringLiteral("tok"), { { QStringLiteral("k"), QStringLiteral("v") } }),
            QByteArray("n,,\x01"
                       "auth=Bearer tok\x01k=v\x01\x01"));
    }

    void oauthBearerUnsecuredToken()
    {
        const auto unsecured = OAuthBearerToken::fromUnsecuredConfig(
            QStringLiteral("principal=alice scope=read,write lifeSeconds=60 extension_traceId=42"), 1000);
        const QStringList parts = unsecured.token.split(QLatin1Char('.'));
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts[2], QString());
        const auto decode = [](const QString& part) {
            return QJsonDocument::fromJson(QByteArray::fromBase64(part.toLatin1(), QByteArray::Base64UrlEncoding))
                .object();
        };
        QCOMPARE(decode(parts[0]).value(QStringLiteral("alg")).toString(), QStringLiteral("none"));
        const QJsonObject claims = decode(parts[1]);
        QCOMPARE(claims.value(QStringLiteral("sub")).toString(), QStringLiteral("alice"));
        QCOMPARE(claims.value(QStringLiteral("iat")).toInteger(), 1000);
        QCOMPARE(claims.value(QStringLiteral("exp")).toInteger(), 1060);
        QCOMPARE(claims.value(QStringLiteral("scope")).toArray(),
            (QJsonArray { QStringLiteral("read"), QStringLiteral("write") }));
        QCOMPARE(
            unsecured.extensions, (QMap<QString, QString> { { QStringLiteral("traceId"), QStringLiteral("42") } }));

        for (const QString& bad : { QStringLiteral("scope=a"), QStringLiteral("principal=a color=red"),
                 QStringLiteral("principal=a lifeSeconds=-5"), QStringLiteral("principal") }) {
            try {
                OAuthBearerToken::fromUnsecuredConfig(bad, 0);
                QFAIL(qPrintable(bad));
            } catch (const ProtocolException& e) {
                QCOMPARE(e.kind(), ProtocolException::Kind::Configuration);
            }
        }
    }

    void gssapiWithoutKerberosTicketFailsClearly()
    {
        // Cyrus SASL's GSSAPI plugin without credentials (no ticket, no realm here).
        QElapsedTimer timer;
        timer.start();
        expectAuthenticationFailure(
            [] {
                GssapiSession session(QStringLiteral("kafka"), QStringLiteral("localhost"));
                session.start();
            },
            QStringLiteral("GSSAPI"));
        QVERIFY(timer.elapsed() < 10000);
    }

    void configFromClientProperties()
    {
        const ProtocolConfig c = ProtocolConfig::fromClientProperties({
            { QStringLiteral("bootstrap.servers"), QStringLiteral("a:1, SASL_SSL://b:2,") },
            { QStringLiteral("security.protocol"), QStringLiteral("SASL_SSL") },
            { QStringLiteral("sasl.mechanisms"), QStringLiteral("scram-sha-512") },
            { QStringLiteral("sasl.username"), QStringLiteral("u") },
            { QStringLiteral("sasl.password"), QStringLiteral("p") },
            { QStringLiteral("ssl.ca.pem"), QStringLiteral("PEM") },
            { QStringLiteral("ssl.endpoint.identification.algorithm"), QStringLiteral("none") },
            { QStringLiteral("request.timeout.ms"), QStringLiteral("1500") },
            { QStringLiteral("socket.connection.setup.timeout.ms"), QStringLiteral("oops") },
        });
        QCOMPARE(c.bootstrapServers, (QStringList { QStringLiteral("a:1"), QStringLiteral("b:2") }));
        QCOMPARE(c.securityProtocol, SecurityProtocol::SaslSsl);
        QCOMPARE(c.saslMechanism, SaslMechanism::ScramSha512);
        QCOMPARE(c.saslUsername, QStringLiteral("u"));
        QCOMPARE(c.caPem, QByteArray("PEM"));
        QVERIFY(!c.verifyHostname);
        QVERIFY(c.verifyCertificate);
        QCOMPARE(c.requestTimeout, std::chrono::milliseconds(1500));
        QCOMPARE(c.connectTimeout, ProtocolConfig().connectTimeout);

        // librdkafka's default checks host names.
        QVERIFY(ProtocolConfig::fromClientProperties({ { QStringLiteral("security.protocol"), QStringLiteral("ssl") } })
                    .verifyHostname);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
            ProtocolConfig::fromClientProperties({ { QStringLiteral("security.protocol"), QStringLiteral("tcp") } }));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
            ProtocolConfig::fromClientProperties({
                { QStringLiteral("security.protocol"), QStringLiteral("sasl_plaintext") },
                { QStringLiteral("sasl.mechanism"), QStringLiteral("NTLM") },
            }));
    }
};

QTEST_GUILESS_MAIN(tst_ProtocolSecurity)
#include "tst_ProtocolSecurity.moc"
