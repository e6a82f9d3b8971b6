#pragma once

#include "common/http/HttpProxy.h"
#include "common/http/ProxyAuthenticator.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <chrono>
#include <memory>
#include <optional>

namespace orvanta::common::security {
class SslFactory;
}

namespace orvanta::common::http {

// Fetches one http or https address with libcurl: as text (GET, asString) or
// as a reachability test (HEAD, canBeReached). Direct connections unless a
// proxy is given (the system's proxy settings are never used), basic proxy
// authentication on a challenge, a fixed User-Agent, connection time-out 2 s,
// read time-out 4 s (no byte for 4 s ends the request), and at most 60 s in
// all. Redirects from an https address stay on https. A body beyond
// MaxBodyBytes fails the request. TLS is set up in the overridable setupSSL
// step, which runs once before the first request. Failures without a response
// throw IOException.
class URLDownload
{
public:
    static constexpr int ConnectTimeoutMs = 2000;
    static constexpr int ReadTimeoutMs = 4000;
    static constexpr int TotalTimeoutMs = 60000;
    static constexpr qsizetype MaxBodyBytes = 1024 * 1024;

    // The connection time-out of the requests that start from now on,
    // ConnectTimeoutMs until set. It covers the TLS handshake with the
    // loading of the trust store, which a loaded test machine can make slow.
    static void setConnectTimeout(std::chrono::milliseconds timeout);
    static std::chrono::milliseconds connectTimeout();

    // Throws MalformedURLException for a text that is no http(s) address.
    explicit URLDownload(const QString& source);
    URLDownload(const QString& source, std::optional<HttpProxy> proxy, std::optional<ProxyAuthenticator> authenticator);
    URLDownload(const QUrl& source, std::optional<HttpProxy> proxy, std::optional<ProxyAuthenticator> authenticator);
    virtual ~URLDownload();

    URLDownload(const URLDownload&) = delete;
    URLDownload& operator=(const URLDownload&) = delete;

    // The body of a 2xx answer to a GET ("" for an empty one), decoded by the
    // charset of its content type (UTF-8 when none). Another status throws
    // IOException "Request failed with status <code>".
    QString asString();
    // True for a 2xx answer to a HEAD, after redirects; otherwise a warning and false.
    bool canBeReached();

    const QUrl& source() const { return m_source; }
    const std::optional<HttpProxy>& proxy() const { return m_proxy; }
    // "URLDownload(source=<url>, proxy=<proxy or null>)".
    QString toString() const;

protected:
    // What the TLS step sets for every request of this object.
    struct TlsSettings
    {
        std::shared_ptr<const security::SslFactory> factory; // none: libcurl's own defaults
        bool trustAll = false;
    };
    // The default uses a TLS context without stores of its own, so that the
    // application trust store's default trust applies.
    virtual void setupSSL(TlsSettings& settings);

private:
    struct Response
    {
        long status = 0;
        QByteArray body;
        QByteArray contentType;
    };
    Response execute(bool head);
    void ensureClient();

    QUrl m_source;
    std::optional<HttpProxy> m_proxy;
    std::optional<ProxyAuthenticator> m_authenticator;
    std::optional<TlsSettings> m_tls;
};

} // namespace orvanta::common::http
