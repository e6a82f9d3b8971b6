#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>

namespace orvanta::model::cluster {
class ClusterProperties;
}

namespace orvanta::pt::util {

// The security entries of every Kafka client of a cluster, in the Java client
// property names (KafkaClientConfig turns them into librdkafka's).
class SslPropertiesUtil
{
public:
    // Adds "security.protocol", the TLS store entries (key store only with
    // two-way TLS; no password for PEM stores), an empty
    // "ssl.endpoint.identification.algorithm" when the host-name check is off,
    // and the trimmed SASL mechanism, callback handler and JAAS text. Replaces
    // earlier values of the same keys; logs nothing.
    static void addKafkaSecurityProperties(
        const ::orvanta::model::cluster::ClusterProperties& cluster, QMap<QString, QString>& properties);
};

} // namespace orvanta::pt::util
