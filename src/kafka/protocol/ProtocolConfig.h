#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <chrono>

namespace orvanta::kafka::protocol {

enum class SecurityProtocol { Plaintext, Ssl, SaslPlaintext, SaslSsl };

enum class SaslMechanism { Plain, ScramSha256, ScramSha512, Gssapi, OAuthBearer };

// Everything the protocol client needs to reach a cluster. PEM material may be
// given as a file path or as the PEM text itself; the text wins when both are set.
struct ProtocolConfig
{
    QStringList bootstrapServers; // "host:port"
    QString clientId = QStringLiteral("orvanta-ui-admin-protocol");
    SecurityProtocol securityProtocol = SecurityProtocol::Plaintext;

    SaslMechanism saslMechanism = SaslMechanism::Plain;
    QString saslUsername;
    QString saslPassword;
    // OAUTHBEARER: a token given as is; without one, an unsecured JWS is built
    // from oauthbearerConfig ("principal=NAME scope=A,B lifeSeconds=N extension_K=V").
    QString oauthToken;
    QString oauthbearerConfig;
    // GSSAPI through Cyrus SASL: the broker's service name; credentials come
    // from the Kerberos credential cache of the process.
    QString kerberosServiceName = QStringLiteral("kafka");

    // TLS trust material; with none given, the system's default trust paths are used.
    QString caLocation;
    QByteArray caPem;
    // Client certificate and key, as PEM, or as a PKCS#12 key store.
    QString certificateLocation;
    QByteArray certificatePem;
    QString keyLocation;
    QByteArray keyPem;
    QString keyPassword;
    QString keystoreLocation;
    QString keystorePassword;
    bool verifyHostname = true;
    bool verifyCertificate = true;

    std::chrono::milliseconds connectTimeout { 10000 };
    std::chrono::milliseconds requestTimeout { 30000 };

    bool usesTls() const
    {
        return securityProtocol == SecurityProtocol::Ssl || securityProtocol == SecurityProtocol::SaslSsl;
    }
    bool usesSasl() const
    {
        return securityProtocol == SecurityProtocol::SaslPlaintext || securityProtocol == SecurityProtocol::SaslSsl;
    }

    // Reads the librdkafka property names ("bootstrap.servers", "security.protocol",
    // "sasl.mechanism", "sasl.username", "sasl.password", "sasl.oauthbearer.config",
    // "sasl.kerberos.service.name", "ssl.ca.location", "ssl.ca.pem",
    // "ssl.certificate.location", "ssl.certificate.pem", "ssl.key.location",
    // "ssl.key.pem", "ssl.key.password", "ssl.keystore.location",
    // "ssl.keystore.password", "ssl.endpoint.identification.algorithm",
    // "enable.ssl.certificate.verification", "client.id",
    // "socket.connection.setup.timeout.ms", "request.timeout.ms"), plus our own
    // "sasl.oauthbearer.token" for a given OAUTHBEARER token. Unknown keys are
    // ignored; an unknown protocol or mechanism throws std::invalid_argument.
    static ProtocolConfig fromClientProperties(const QMap<QString, QString>& properties);
};

} // namespace orvanta::kafka::protocol
