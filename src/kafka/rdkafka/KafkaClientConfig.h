#pragma once

#include "kafka/protocol/ProtocolConfig.h"
#include "kafka/rdkafka/RdKafkaHandles.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <chrono>

namespace orvanta::kafka::rdkafka {

// The settings of one Kafka client in librdkafka's terms, translated from the
// Java client property names the services speak (the security entries of a
// cluster, bootstrap servers, time-outs, client id):
// - "security.protocol", "sasl.mechanism" as they are;
// - "sasl.jaas.config" parsed for its login module: PLAIN and SCRAM give
//   "sasl.username"/"sasl.password"; OAUTHBEARER's unsecured-token options give
//   "sasl.oauthbearer.config"; Kerberos gives "sasl.kerberos.*" (values that
//   would reach librdkafka's kinit shell command are checked first);
// - trust and key stores become PEM locations or in-memory PEM ("ssl.ca.*",
//   "ssl.certificate.*", "ssl.key.*");
// - "ssl.endpoint.identification.algorithm" "" becomes "none";
// - "request.timeout.ms" and "default.api.timeout.ms" become the time-outs of
//   the admin requests (librdkafka has no such client properties);
// - names of code to load ("*.callback.handler.class", "plugin.library.paths")
//   and kinit commands are dropped with a warning.
// Other keys pass through unchanged. Every client made from it has
// "allow.auto.create.topics" false.
class KafkaClientConfig
{
public:
    // Throws KafkaException (code __INVALID_ARG or __SSL) for settings that
    // cannot be used: a malformed JAAS text, an unreadable store, ...
    static KafkaClientConfig fromJavaProperties(const QMap<QString, QString>& javaProperties);

    const QMap<QString, QString>& properties() const { return m_properties; }
    QString value(const QString& key) const { return m_properties.value(key); }
    const QStringList& warnings() const { return m_warnings; }
    std::chrono::milliseconds requestTimeout() const { return m_requestTimeout; }
    std::chrono::milliseconds apiTimeout() const { return m_apiTimeout; }
    QString clientId() const { return m_properties.value(QStringLiteral("client.id")); }

    // A librdkafka configuration holding every property. Keys librdkafka does
    // not know are left out (with a debug log); invalid values throw
    // KafkaException naming the key (never the value).
    ConfPtr toRdKafkaConf() const;
    // The same settings for the protocol client.
    protocol::ProtocolConfig toProtocolConfig() const;

    // The parts of a JAAS text: the login module class and its options.
    struct JaasEntry
    {
        QString loginModule;
        QString controlFlag;
        QMap<QString, QString> options;
    };
    // Reads the first login module of a JAAS text ("Module required k=v k2=\"v 2\";").
    static JaasEntry parseJaas(const QString& text);

private:
    QMap<QString, QString> m_properties;
    QStringList m_warnings;
    std::chrono::milliseconds m_requestTimeout { 30000 };
    std::chrono::milliseconds m_apiTimeout { 60000 };
};

} // namespace orvanta::kafka::rdkafka
