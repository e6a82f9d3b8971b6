/*
 * Turns a map of librdkafka property texts into a ProtocolConfig. fromClientProperties starts from
 * the struct's own defaults and overwrites them group by group: servers, protocol, SASL, TLS and
 * timeouts. The protocol must be settled before the mechanism, because usesSasl() then decides
 * whether an unknown mechanism is an error. Unusable timeouts fall back to the defaults, and file
 * paths and PEM texts are taken over without being opened or parsed.
 */
#include "kafka/protocol/ProtocolConfig.h"

#include <stdexcept>

namespace orvanta::kafka::protocol {

namespace {

// A missing key reads as an empty text, which does not parse, so it ends in the fallback just like
// "abc", "0" or "-5"; "1500" gives 1500 ms.
std::chrono::milliseconds millis(const QMap<QString, QString>& p, const char* key, std::chrono::milliseconds fallback)
{
    bool ok = false;
    const qint64 value = p.value(QLatin1String(key)).toLongLong(&ok);
    return ok && value > 0 ? std::chrono::milliseconds(value) : fallback;
}

} // namespace

ProtocolConfig ProtocolConfig::fromClientProperties(const QMap<QString, QString>& p)
{
    ProtocolConfig c;
    for (const QString& server :
        p.value(QStringLiteral("bootstrap.servers")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QString s = server.trimmed();
        // librdkafka accepts "PROTOCOL://host:port" entries too.
        const qsizetype scheme = s.indexOf(QLatin1String("://"));
        // The scheme is cut off and has no say in securityProtocol.
        if (scheme >= 0)
            s = s.mid(scheme + 3);
        if (!s.isEmpty())
            c.bootstrapServers.append(s);
    }
    // Tested with contains() so that a missing key keeps the default id; a key with an empty value
    // replaces it.
    if (p.contains(QStringLiteral("client.id")))
        c.clientId = p.value(QStringLiteral("client.id"));

    const QString protocol = p.value(QStringLiteral("security.protocol"), QStringLiteral("plaintext")).toLower();
    if (protocol == QLatin1String("plaintext"))
        c.securityProtocol = SecurityProtocol::Plaintext;
    else if (protocol == QLatin1String("ssl"))
        c.securityProtocol = SecurityProtocol::Ssl;
    else if (protocol == QLatin1String("sasl_plaintext"))
        c.securityProtocol = SecurityProtocol::SaslPlaintext;
    else if (protocol == QLatin1String("sasl_ssl"))
        c.securityProtocol = SecurityProtocol::SaslSsl;
    else
        throw std::invalid_argument("unknown security.protocol: " + protocol.toStdString());

    // The singular key wins over the plural one. Without SASL an unknown name is let through and
    // saslMechanism keeps its default.
    const QString mechanism = p.value(QStringLiteral("sasl.mechanism"),
                                   p.value(QStringLiteral("sasl.mechanisms"), QStringLiteral("GSSAPI")))
                                  .toUpper();
    if (mechanism == QLatin1String("PLAIN"))
        c.saslMechanism = SaslMechanism::Plain;
    else if (mechanism == QLatin1String("SCRAM-SHA-256"))
        c.saslMechanism = SaslMechanism::ScramSha256;
    else if (mechanism == QLatin1String("SCRAM-SHA-512"))
        c.saslMechanism = SaslMechanism::ScramSha512;
    else if (mechanism == QLatin1String("GSSAPI"))
        c.saslMechanism = SaslMechanism::Gssapi;
    else if (mechanism == QLatin1String("OAUTHBEARER"))
        c.saslMechanism = SaslMechanism::OAuthBearer;
    else if (c.usesSasl())
        throw std::invalid_argument("unknown sasl.mechanism: " + mechanism.toStdString());

    c.saslUsername = p.value(QStringLiteral("sasl.username"));
    c.saslPassword = p.value(QStringLiteral("sasl.password"));
    c.oauthbearerConfig = p.value(QStringLiteral("sasl.oauthbearer.config"));
    c.oauthToken = p.value(QStringLiteral("sasl.oauthbearer.token"));
    c.kerberosServiceName = p.value(QStringLiteral("sasl.kerberos.service.name"), c.kerberosServiceName);

    c.caLocation = p.value(QStringLiteral("ssl.ca.location"));
    c.caPem = p.value(QStringLiteral("ssl.ca.pem")).toUtf8();
    c.certificateLocation = p.value(QStringLiteral("ssl.certificate.location"));
    c.certificatePem = p.value(QStringLiteral("ssl.certificate.pem")).toUtf8();
    c.keyLocation = p.value(QStringLiteral("ssl.key.location"));
    c.keyPem = p.value(QStringLiteral("ssl.key.pem")).toUtf8();
    c.keyPassword = p.value(QStringLiteral("ssl.key.password"));
    c.keystoreLocation = p.value(QStringLiteral("ssl.keystore.location"));
    c.keystorePassword = p.value(QStringLiteral("ssl.keystore.password"));
    // librdkafka: "https" checks the host name, "none" does not (its default is https).
    c.verifyHostname
        = p.value(QStringLiteral("ssl.endpoint.identification.algorithm"), QStringLiteral("https")).toLower()
        == QLatin1String("https");
    // Just the word "false", in upper or lower case, turns this check off; "0" or "no" leave it
    // on.
    c.verifyCertificate
        = p.value(QStringLiteral("enable.ssl.certificate.verification"), QStringLiteral("true")).toLower()
        != QLatin1String("false");

    c.connectTimeout = millis(p, "socket.connection.setup.timeout.ms", c.connectTimeout);
    c.requestTimeout = millis(p, "request.timeout.ms", c.requestTimeout);
    return c;
}

} // namespace orvanta::kafka::protocol
