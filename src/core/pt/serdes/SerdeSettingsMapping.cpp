#include "pt/serdes/SerdeSettingsMapping.h"

#include "common/preferences/ProxyPreferences.h"
#include "model/cluster/ClusterProperties.h"
#include "model/kafka/enums/SupportedKeyType.h"
#include "preferences/KafkaPreferences.h"

namespace orvanta::pt::serdes {

namespace {

std::optional<QString> present(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

SerdeClusterSettings serdeClusterSettings(const orvanta::model::cluster::ClusterProperties& properties)
{
    SerdeClusterSettings settings;
    settings.name = properties.getName();
    settings.defaultKeySerde = present(properties.getDefaultKeySerde());
    settings.defaultValueSerde = present(properties.getDefaultValueSerde());
    const auto& sr = properties.getConfluentSchemaRegistrySecurity();
    SchemaRegistrySettings& s = settings.schemaRegistry;
    s.useSchemaRegistry = sr.getUseSchemaRegistry();
    s.schemaRegistryUrl = sr.getSchemaRegistryUrl();
    s.basicAuthUserPass = sr.getBasicAuthUserPass().value_or(QString());
    s.twoWaySslEnabled = sr.getTwoWaySslEnabled();
    s.keystoreLocation = sr.getKeystoreLocation().value_or(QString());
    s.keystoreKeyType = orvanta::model::kafka::enums::getConfigValue(sr.getKeystoreKeyType());
    s.keystorePassword = sr.getKeystorePassword().value_or(QString());
    s.keystorePrivateKeyPassword = sr.getKeystorePrivateKeyPassword().value_or(QString());
    s.truststoreLocation = sr.getTruststoreLocation().value_or(QString());
    s.truststoreKeyType = orvanta::model::kafka::enums::getConfigValue(sr.getTruststoreKeyType());
    s.truststorePassword = sr.getTruststorePassword().value_or(QString());
    s.validateSslEndpointHostname = sr.getValidateSslEndpointHostname();
    s.useProxyIfConfigured = sr.getUseProxyIfConfigured();
    return settings;
}

SerdeKafkaSettings serdeKafkaSettings(const orvanta::preferences::KafkaPreferences& preferences)
{
    return SerdeKafkaSettings { preferences.schemaRegConnectTimeout(), preferences.schemaRegReadTimeout() };
}

SerdeProxySettings serdeProxySettings(const orvanta::common::preferences::ProxyPreferences& preferences)
{
    return SerdeProxySettings { preferences.hostname(), preferences.port() };
}

} // namespace orvanta::pt::serdes
