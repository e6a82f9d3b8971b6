#pragma once

#include "pt/sr/api/SrClientSettings.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <atomic>
#include <memory>
#include <optional>

namespace orvanta::pt::sr::api {

// Carries out the HTTP requests of one Schema Registry client over libcurl:
// time-outs, TLS, basic authentication, proxy, redirects, fail-over between
// the base addresses and the retry policy. Immutable after construction except
// for the remembered working address and the idle handles; safe to use from
// several threads. Finished requests leave their libcurl handle, with its open
// connections, for the next request, so a series of requests to the registry
// does not connect (and shake hands) for every one.
class RestTransport
{
public:
    struct Request
    {
        QByteArray method;
        // Already encoded path below the base address, beginning with "/".
        QString path;
        // Present values only; written percent-encoded.
        QList<QPair<QString, QString>> query;
        std::optional<QByteArray> jsonBody;
    };

    struct Response
    {
        int status = 0;
        QByteArray body;
    };

    explicit RestTransport(SrClientSettings settings);

    // A success answer (2xx); throws HttpStatusException for any other status
    // and RestIoException when no address could be reached.
    Response execute(const Request& request) const;

    // A path or query value percent-encoded: everything but A-Z a-z 0-9 - . _ ~,
    // so "/" becomes %2F.
    static QString encode(const QString& value);

    // The address without user information, for messages.
    static QString displayUrl(const QString& url);

    const SrClientSettings& settings() const { return m_settings; }

    // Whether requests keep their connections for later ones (on by default,
    // for every transport of the process; benchmarks compare both).
    static void setConnectionReuse(bool reuse);
    static bool connectionReuse();

private:
    struct Attempt;
    struct HandlePool;
    Attempt performOnce(const QString& baseUrl, const Request& request) const;
    QString urlOf(const QString& baseUrl, const Request& request) const;

    SrClientSettings m_settings;
    QByteArray m_authorization;
    mutable std::atomic<int> m_preferred { 0 };
    std::shared_ptr<HandlePool> m_handles;
};

} // namespace orvanta::pt::sr::api
