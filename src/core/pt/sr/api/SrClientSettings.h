#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>
#include <optional>

namespace orvanta::common::security {
class SslFactory;
}

namespace orvanta::pt::sr::api {

// What one Schema Registry REST client is built from. Holds secrets: it has no
// text form and is never logged.
struct SrClientSettings
{
    enum class ProxyMode {
        Default, // the HTTP library's own choice (proxy environment variables)
        Direct, // no proxy at all
        Explicit, // proxyHost:proxyPort
    };

    // Tried in this order; a connection failure moves on to the next one.
    QStringList baseUrls;

    std::optional<QString> basicAuthUser;
    std::optional<QString> basicAuthPassword;

    int connectTimeoutMs = 1500;
    int readTimeoutMs = 4000;
    bool followRedirects = true;

    ProxyMode proxyMode = ProxyMode::Default;
    QString proxyHost;
    int proxyPort = 0;
    std::optional<QString> proxyUser;
    std::optional<QString> proxyPassword;

    // Client certificate and trust; absent means the platform's trust.
    std::shared_ptr<const common::security::SslFactory> ssl;
    bool verifyHostname = true;

    // Retries: at most maxAttempts in all, the first one included.
    int retryPeriodMs = 100;
    int retryMaxPeriodMs = 1000;
    int maxAttempts = 2;
};

} // namespace orvanta::pt::sr::api
