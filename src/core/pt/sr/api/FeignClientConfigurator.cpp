/*
 * Collects the connection settings of a schema registry client step by step and turns them into a
 * client at the end. The constructor takes the addresses, each configure method writes its part
 * into the shared m_settings and returns the same object for chaining, and build() hands the
 * result to a new KafkaSrRestClient. The steps can run in any order, except that those writing the
 * same field override each other, so the last one wins.
 */
#include "pt/sr/api/FeignClientConfigurator.h"

#include "common/security/SslFactory.h"
#include "model/cluster/SchemaRegistrySecurity.h"
#include "model/exception/ValidationException.h"
#include "pt/sr/api/KafkaSrRestClient.h"

namespace orvanta::pt::sr::api {

FeignClientConfigurator::FeignClientConfigurator(const QString& baseAddress)
{
    // Keeps the given order and drops blank pieces: "a, ,b," yields a and b. An empty address
    // leaves the list empty without an error here.
    for (const QString& piece : baseAddress.split(QLatin1Char(','))) {
        const QString url = piece.trimmed();
        if (!url.isEmpty())
            m_settings.baseUrls.append(url);
    }
}

FeignClientConfigurator& FeignClientConfigurator::configureBasicAuth(
    const std::optional<QString>& user, const std::optional<QString>& password)
{
    // Both checks run before anything is stored, so a rejected pair leaves the earlier credentials
    // intact. Two absent values pass and clear them.
    if (user && !password)
        throw exception::ValidationException(QStringLiteral("You specified username but did not specify password"));
    if (password && !user)
        throw exception::ValidationException(QStringLiteral("You specified password but did not specify username"));
    m_settings.basicAuthUser = user;
    m_settings.basicAuthPassword = password;
    return *this;
}

FeignClientConfigurator& FeignClientConfigurator::configureSsl(
    const orvanta::model::cluster::SchemaRegistrySecurity& security)
{
    using orvanta::model::kafka::enums::getConfigValue;
    std::optional<QString> keystoreType;
    std::optional<QString> keystoreLocation;
    std::optional<QString> keystorePassword;
    // Without two-way SSL the keystore values stay unset, even if the security object holds some;
    // the truststore is passed on either way.
    if (security.isTwoWaySslEnabled()) {
        keystoreType = getConfigValue(security.getKeystoreKeyType());
        keystoreLocation = security.getKeystoreLocation();
        keystorePassword = security.getKeystorePassword();
    }
    return configureSsl(keystoreType, keystoreLocation, keystorePassword,
        getConfigValue(security.getTruststoreKeyType()), security.getTruststoreLocation(),
        security.getTruststorePassword(), security.isValidateSslEndpointHostname());
}

FeignClientConfigurator& FeignClientConfigurator::configureSsl(const std::optional<QString>& keystoreType,
    const std::optional<QString>& keystoreLocation, const std::optional<QString>& keystorePassword,
    const std::optional<QString>& truststoreType, const std::optional<QString>& truststoreLocation,
    const std::optional<QString>& truststorePassword, bool validateHostname, const std::optional<QString>& keyPassword)
{
    // Replaces the whole factory, so a second call does not merge with the stores of the first.
    m_settings.ssl = std::make_shared<common::security::SslFactory>(keystoreType, keystoreLocation, keystorePassword,
        keyPassword, truststoreType, truststoreLocation, truststorePassword);
    m_settings.verifyHostname = validateHostname;
    return *this;
}

FeignClientConfigurator& FeignClientConfigurator::configureTimeouts(int connectTimeoutMs, int readTimeoutMs)
{
    m_settings.connectTimeoutMs = connectTimeoutMs;
    m_settings.readTimeoutMs = readTimeoutMs;
    return *this;
}

FeignClientConfigurator& FeignClientConfigurator::configureProxy(const QString& host, int port)
{
    m_settings.proxyMode = SrClientSettings::ProxyMode::Explicit;
    m_settings.proxyHost = host;
    m_settings.proxyPort = port;
    return *this;
}

FeignClientConfigurator& FeignClientConfigurator::configureProxyAuthenticator(
    const std::optional<QString>& user, const std::optional<QString>& password)
{
    // One value is enough here, the other becomes a null string. With neither, earlier proxy
    // credentials stay, unlike in configureBasicAuth.
    if (user || password) {
        m_settings.proxyUser = user.value_or(QString());
        m_settings.proxyPassword = password.value_or(QString());
    }
    return *this;
}

FeignClientConfigurator& FeignClientConfigurator::bypassProxy(bool bypass)
{
    // False leaves the mode as it is. True overrides an earlier configureProxy, whose host and
    // port remain stored, but a later configureProxy switches back to Explicit.
    if (bypass)
        m_settings.proxyMode = SrClientSettings::ProxyMode::Direct;
    return *this;
}

std::shared_ptr<KafkaSrClientApi> FeignClientConfigurator::build() const
{
    return std::make_shared<KafkaSrRestClient>(m_settings);
}

} // namespace orvanta::pt::sr::api
