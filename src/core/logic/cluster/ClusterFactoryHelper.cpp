/*
 * Turns a cluster definition and the current preferences into the Schema Registry client and the
 * polling settings used at run time. The registry path gives null early when the cluster uses no
 * registry, otherwise it feeds one configurator step by step and builds the client last. Two local
 * helpers parse the credentials and the proxy port, and throw rather than pass on a malformed
 * value.
 */
#include "logic/cluster/ClusterFactoryHelper.h"

#include "common/preferences/ProxyPreferences.h"
#include "model/cluster/ClusterContext.h"
#include "model/exception/ValidationException.h"
#include "preferences/KafkaPreferences.h"
#include "pt/emitter/PollingSettings.h"
#include "pt/sr/api/FeignClientConfigurator.h"

namespace orvanta::logic::cluster {

namespace {

// "user:password": the user name ends at the first ":", the password is all
// after it and may hold ":" itself.
std::pair<QString, QString> splitCredentials(const QString& userPass)
{
    const qsizetype colon = userPass.indexOf(QLatin1Char(':'));
    // A missing colon and an empty password are both refused: "ann" and "ann:" throw, while
    // "ann:x:y" gives "ann" and "x:y".
    if (colon < 0 || colon == userPass.size() - 1)
        throw pt::exception::ValidationException(
            QStringLiteral("The Schema Registry credentials must have the form user:password"));
    return { userPass.left(colon), userPass.mid(colon + 1) };
}

int proxyPort(const QString& text)
{
    bool ok = false;
    const int port = text.toInt(&ok, 10);
    // The range test matters for text that does parse: "65536" is a valid int but no port.
    if (!ok || port < 1 || port > 65535)
        throw pt::exception::ValidationException(QStringLiteral("The proxy port '%1' is not a port number").arg(text));
    return port;
}

} // namespace

std::shared_ptr<pt::sr::api::KafkaSrClientApi> ClusterFactoryHelper::buildSchemaRegistry(
    const model::cluster::ClusterContext& context, const common::preferences::ProxyPreferences& proxyPreferences,
    const preferences::KafkaPreferences& kafkaPreferences)
{
    const auto& security = context.getClusterProperties().getConfluentSchemaRegistrySecurity();
    if (!security.isUseSchemaRegistry())
        return nullptr;

    pt::sr::api::FeignClientConfigurator configurator(security.getSchemaRegistryUrl().value_or(QString()));
    const std::optional<QString>& userPass = security.getBasicAuthUserPass();
    // An empty text counts as no credentials; splitCredentials would throw on it.
    if (userPass && !userPass->isEmpty()) {
        const auto [user, password] = splitCredentials(*userPass);
        configurator.configureBasicAuth(user, password);
    }
    configurator.configureSsl(security);
    configurator.configureTimeouts(kafkaPreferences.schemaRegConnectTimeout(), kafkaPreferences.schemaRegReadTimeout());
    // The cluster's own opt-out wins over the preferences. The port text is parsed only when the
    // proxy is really used, so a bad one cannot stop a cluster that bypasses it.
    if (!security.isUseProxyIfConfigured()) {
        configurator.bypassProxy(true);
    } else if (proxyPreferences.useProxy()) {
        configurator.configureProxy(proxyPreferences.hostname(), proxyPort(proxyPreferences.port()));
        if (proxyPreferences.useAuthentication())
            configurator.configureProxyAuthenticator(proxyPreferences.username(), proxyPreferences.password());
    }
    return configurator.build();
}

std::shared_ptr<pt::emitter::PollingSettings> ClusterFactoryHelper::buildPollSettings(
    const model::cluster::ClusterContext& context, const preferences::KafkaPreferences& kafkaPreferences)
{
    const auto& properties = context.getClusterProperties();
    return pt::emitter::PollingSettings::create(
        properties.getName(), properties.getPollingThrottleRate(), kafkaPreferences.kafkaPollTimeoutMs());
}

} // namespace orvanta::logic::cluster
