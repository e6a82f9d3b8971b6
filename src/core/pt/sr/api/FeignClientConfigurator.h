#pragma once

#include "pt/sr/api/KafkaSrClientApi.h"
#include "pt/sr/api/SrClientSettings.h"

#include <QtCore/QString>
#include <memory>
#include <optional>

namespace orvanta::model::cluster {
class SchemaRegistrySecurity;
}

namespace orvanta::pt::sr::api {

// Assembles the settings of one Schema Registry REST client; every configuring
// call returns the configurator, build() makes the client. The defaults:
// connect time-out 1500 ms, read time-out 4000 ms, redirects followed, retries
// every 100 ms up to 1000 ms, 2 attempts in all, the HTTP library's own proxy
// choice, the platform's trust.
class FeignClientConfigurator
{
public:
    // One base address, or several separated by "," (tried in order, a failed
    // connection moving on to the next); empty pieces are dropped.
    explicit FeignClientConfigurator(const QString& baseAddress);

    // Both present: every request carries "Authorization: Basic" with them.
    // One of them absent: ValidationException. Both absent: nothing.
    FeignClientConfigurator& configureBasicAuth(
        const std::optional<QString>& user, const std::optional<QString>& password);

    // The key store only with two-way TLS on, the trust store always, the
    // host-name check as the settings say. A store that cannot be loaded
    // throws VeError ("Error initializing the ssl context").
    FeignClientConfigurator& configureSsl(const orvanta::model::cluster::SchemaRegistrySecurity& security);

    // Store types "JKS" (also when absent), "PKCS12" or "PEM". Without a key
    // password the private key is opened with the key-store password.
    FeignClientConfigurator& configureSsl(const std::optional<QString>& keystoreType,
        const std::optional<QString>& keystoreLocation, const std::optional<QString>& keystorePassword,
        const std::optional<QString>& truststoreType, const std::optional<QString>& truststoreLocation,
        const std::optional<QString>& truststorePassword, bool validateHostname,
        const std::optional<QString>& keyPassword = std::nullopt);

    FeignClientConfigurator& configureTimeouts(int connectTimeoutMs, int readTimeoutMs);

    // An HTTP proxy at host:port.
    FeignClientConfigurator& configureProxy(const QString& host, int port);
    // Basic proxy authentication; both absent changes nothing.
    FeignClientConfigurator& configureProxyAuthenticator(
        const std::optional<QString>& user, const std::optional<QString>& password);
    // true: a direct connection, no proxy at all; false changes nothing.
    FeignClientConfigurator& bypassProxy(bool bypass);

    std::shared_ptr<KafkaSrClientApi> build() const;

    const SrClientSettings& settings() const { return m_settings; }

private:
    SrClientSettings m_settings;
};

} // namespace orvanta::pt::sr::api
