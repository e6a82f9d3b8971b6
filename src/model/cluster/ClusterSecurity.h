#pragma once

#include "model/kafka/enums/BrokerSecurityType.h"
#include "model/kafka/enums/SupportedKeyType.h"
#include "model/support/JsonRecord.h"
#include "model/support/ModelShapes.h"

#include <optional>

namespace orvanta::model::cluster {

// How the Kafka clients of a cluster reach its brokers. The JAAS text and the
// three passwords are secrets: never in the text form, masked on request.
class ClusterSecurity
{
#define CLUSTER_SECURITY_FIELDS(F, S, R)                                                                               \
    F(securityType, SecurityType, kafka::enums::BrokerSecurityType)                                                    \
    S(jaasConfig, JaasConfig, std::optional<QString>)                                                                  \
    F(keystoreLocation, KeystoreLocation, std::optional<QString>)                                                      \
    F(keystoreKeyType, KeystoreKeyType, kafka::enums::SupportedKeyType)                                                \
    S(keystorePassword, KeystorePassword, std::optional<QString>)                                                      \
    S(keystorePrivateKeyPassword, KeystorePrivateKeyPassword, std::optional<QString>)                                  \
    F(truststoreLocation, TruststoreLocation, std::optional<QString>)                                                  \
    F(truststoreKeyType, TruststoreKeyType, kafka::enums::SupportedKeyType)                                            \
    S(truststorePassword, TruststorePassword, std::optional<QString>)                                                  \
    F(saslType, SaslType, std::optional<QString>)                                                                      \
    F(saslCallbackHandlerClass, SaslCallbackHandlerClass, std::optional<QString>)                                      \
    F(validateSslEndpointHostname, ValidateSslEndpointHostname, bool)                                                  \
    F(twoWaySslEnabled, TwoWaySslEnabled, bool)
    ORVANTA_JSON_RECORD(ClusterSecurity, CLUSTER_SECURITY_FIELDS)

public:
    // PLAINTEXT with JKS stores.
    ClusterSecurity()
        : ClusterSecurity(kafka::enums::BrokerSecurityType::PLAINTEXT, kafka::enums::SupportedKeyType::JKS,
            kafka::enums::SupportedKeyType::JKS)
    { }
    ClusterSecurity(kafka::enums::BrokerSecurityType securityType, kafka::enums::SupportedKeyType keystoreKeyType,
        kafka::enums::SupportedKeyType truststoreKeyType)
        : m_securityType(securityType)
        , m_keystoreKeyType(keystoreKeyType)
        , m_truststoreKeyType(truststoreKeyType)
        , m_validateSslEndpointHostname(true)
    { }

    bool isValidateSslEndpointHostname() const
    {
        return m_validateSslEndpointHostname;
    }
    bool isTwoWaySslEnabled() const
    {
        return m_twoWaySslEnabled;
    }
};

} // namespace orvanta::model::cluster
