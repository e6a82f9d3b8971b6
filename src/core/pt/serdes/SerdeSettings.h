#pragma once

#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::serdes {

// What the serdes read of a cluster definition's Schema Registry settings.
struct SchemaRegistrySettings
{
    bool useSchemaRegistry = false;
    std::optional<QString> schemaRegistryUrl;
    QString basicAuthUserPass;
    bool twoWaySslEnabled = false;
    QString keystoreLocation;
    QString keystoreKeyType = QStringLiteral("JKS"); // "JKS", "PKCS12" or "PEM"
    QString keystorePassword;
    QString keystorePrivateKeyPassword;
    QString truststoreLocation;
    QString truststoreKeyType = QStringLiteral("JKS");
    QString truststorePassword;
    bool validateSslEndpointHostname = true;
    bool useProxyIfConfigured = false;
};

// What the serdes read of one cluster definition.
struct SerdeClusterSettings
{
    QString name;
    std::optional<QString> defaultKeySerde;
    std::optional<QString> defaultValueSerde;
    SchemaRegistrySettings schemaRegistry;
};

// What the serdes read of the Kafka preferences, at auto-configuration.
struct SerdeKafkaSettings
{
    int schemaRegConnectTimeoutMs = 10000;
    int schemaRegReadTimeoutMs = 10000;
};

// What the serdes read of the proxy preferences, at auto-configuration.
struct SerdeProxySettings
{
    QString hostname;
    QString port;
};

} // namespace orvanta::pt::serdes
