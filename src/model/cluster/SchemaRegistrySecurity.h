/*
 * Holds the connection settings of a Schema Registry and offers the TLS part of them through the
 * store interface. One field list drives the generated record code, while the constructors and the
 * four is-getters are written by hand. The constructors pick the store types and switch host name
 * checking on, and the setters can change the values afterwards.
 */
#pragma once

#include "model/cluster/HasKeystoreAndTruststoreConfig.h"
#include "model/kafka/enums/SupportedKeyType.h"
#include "model/support/JsonRecord.h"
#include "model/support/ModelShapes.h"

#include <optional>

namespace orvanta::model::cluster {

// Whether and how the Schema Registry of a cluster is reached. The three
// passwords and the "user:password" text are secrets: never in the text form,
// masked on request.
class SchemaRegistrySecurity : public HasKeystoreAndTruststoreConfig
{
// Each row gives the field name, the capitalised name used in accessors, and the type. S marks the
// four secret fields and F the ordinary ones, so a new password must go in as S or it is treated
// as plain text. No row uses R. The capitalised names of the store fields have to match the
// getters of the interface, or the class stays abstract.
#define SCHEMA_REGISTRY_SECURITY_FIELDS(F, S, R)                                                                       \
    F(schemaRegistryUrl, SchemaRegistryUrl, std::optional<QString>)                                                    \
    F(keystoreLocation, KeystoreLocation, std::optional<QString>)                                                      \
    F(keystoreKeyType, KeystoreKeyType, kafka::enums::SupportedKeyType)                                                \
    S(keystorePassword, KeystorePassword, std::optional<QString>)                                                      \
    S(keystorePrivateKeyPassword, KeystorePrivateKeyPassword, std::optional<QString>)                                  \
    F(truststoreLocation, TruststoreLocation, std::optional<QString>)                                                  \
    F(truststoreKeyType, TruststoreKeyType, kafka::enums::SupportedKeyType)                                            \
    S(truststorePassword, TruststorePassword, std::optional<QString>)                                                  \
    S(basicAuthUserPass, BasicAuthUserPass, std::optional<QString>)                                                    \
    F(validateSslEndpointHostname, ValidateSslEndpointHostname, bool)                                                  \
    F(twoWaySslEnabled, TwoWaySslEnabled, bool)                                                                        \
    F(useSchemaRegistry, UseSchemaRegistry, bool)                                                                      \
    F(useProxyIfConfigured, UseProxyIfConfigured, bool)
    ORVANTA_JSON_RECORD(SchemaRegistrySecurity, SCHEMA_REGISTRY_SECURITY_FIELDS)

public:
    // JKS stores.
    SchemaRegistrySecurity()
        : SchemaRegistrySecurity(kafka::enums::SupportedKeyType::JKS, kafka::enums::SupportedKeyType::JKS)
    { }
    // The default constructor delegates here, so host name checking starts as true whichever
    // constructor runs.
    SchemaRegistrySecurity(
        kafka::enums::SupportedKeyType keystoreKeyType, kafka::enums::SupportedKeyType truststoreKeyType)
        : m_keystoreKeyType(keystoreKeyType)
        , m_truststoreKeyType(truststoreKeyType)
        , m_validateSslEndpointHostname(true)
    { }
    // Declaring the copy operations suppresses the implicit moves, so moving an object copies its
    // strings.
    SchemaRegistrySecurity(const SchemaRegistrySecurity&) = default;
    SchemaRegistrySecurity& operator=(const SchemaRegistrySecurity&) = default;

    // The interface asks for this is-name, so it is written out to return the same member as the
    // record field.
    bool isValidateSslEndpointHostname() const override
    {
        return m_validateSslEndpointHostname;
    }
    bool isTwoWaySslEnabled() const override
    {
        return m_twoWaySslEnabled;
    }
    bool isUseSchemaRegistry() const
    {
        return m_useSchemaRegistry;
    }
    bool isUseProxyIfConfigured() const
    {
        return m_useProxyIfConfigured;
    }
};

} // namespace orvanta::model::cluster
