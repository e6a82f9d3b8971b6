/*
 * Translates a cluster's security settings into Java client properties by adding them to a map the
 * caller owns. The protocol is written in every case, while the TLS and SASL parts are tested
 * separately, so a type for which both tests hold receives both sets. Entries are only inserted,
 * never removed: a key whose condition fails keeps whatever value the map already had.
 */
#include "pt/util/SslPropertiesUtil.h"

#include "model/cluster/ClusterProperties.h"

namespace orvanta::pt::util {

namespace {

using ::orvanta::model::kafka::enums::BrokerSecurityType;
using ::orvanta::model::kafka::enums::SupportedKeyType;

// Set: neither absent nor empty (blanks count as set).
bool isSet(const std::optional<QString>& text)
{
    return text.has_value() && !text->isEmpty();
}

} // namespace

void SslPropertiesUtil::addKafkaSecurityProperties(
    const ::orvanta::model::cluster::ClusterProperties& cluster, QMap<QString, QString>& properties)
{
    const ::orvanta::model::cluster::ClusterSecurity& security = cluster.getSecurity();
    const BrokerSecurityType type = security.getSecurityType();
    properties.insert(QStringLiteral("security.protocol"), ::orvanta::model::kafka::enums::getConfigValue(type));

    if (::orvanta::model::kafka::enums::isSSL(type)) {
        if (isSet(security.getTruststoreLocation())) {
            properties.insert(QStringLiteral("ssl.truststore.location"), *security.getTruststoreLocation());
            // The type is written only together with a location, since it describes the file found
            // there.
            properties.insert(QStringLiteral("ssl.truststore.type"),
                ::orvanta::model::kafka::enums::getConfigValue(security.getTruststoreKeyType()));
        }
        // Kafka's Java client refuses a store password for a PEM store, so one left in the
        // settings is held back here.
        if (security.getTruststoreKeyType() != SupportedKeyType::PEM && isSet(security.getTruststorePassword()))
            properties.insert(QStringLiteral("ssl.truststore.password"), *security.getTruststorePassword());
        // Nothing is inserted while the check is on; the Java client then applies its own default,
        // which compares the host name with the certificate.
        if (!security.isValidateSslEndpointHostname())
            properties.insert(QStringLiteral("ssl.endpoint.identification.algorithm"), QString(""));
        if (security.isTwoWaySslEnabled()) {
            if (isSet(security.getKeystoreLocation())) {
                properties.insert(QStringLiteral("ssl.keystore.location"), *security.getKeystoreLocation());
                properties.insert(QStringLiteral("ssl.keystore.type"),
                    ::orvanta::model::kafka::enums::getConfigValue(security.getKeystoreKeyType()));
            }
            if (security.getKeystoreKeyType() != SupportedKeyType::PEM && isSet(security.getKeystorePassword()))
                properties.insert(QStringLiteral("ssl.keystore.password"), *security.getKeystorePassword());
            // Unlike the store password, this one is passed on for PEM too, because a private key
            // inside a PEM file can itself be encrypted.
            if (isSet(security.getKeystorePrivateKeyPassword()))
                properties.insert(QStringLiteral("ssl.key.password"), *security.getKeystorePrivateKeyPassword());
        }
    }

    if (::orvanta::model::kafka::enums::isSASL(type)) {
        // Blanks around the text are cut, so " PLAIN " is sent as "PLAIN"; Kafka looks mechanisms
        // up by their exact name.
        if (isSet(security.getSaslType()))
            properties.insert(QStringLiteral("sasl.mechanism"), security.getSaslType()->trimmed());
        if (isSet(security.getSaslCallbackHandlerClass()))
            properties.insert(QStringLiteral("sasl.client.callback.handler.class"),
                security.getSaslCallbackHandlerClass()->trimmed());
        if (isSet(security.getJaasConfig()))
            properties.insert(QStringLiteral("sasl.jaas.config"), security.getJaasConfig()->trimmed());
    }
}

} // namespace orvanta::pt::util
