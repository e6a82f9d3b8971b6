#pragma once

#include <QtCore/QString>

namespace orvanta::common::http {

// An HTTP proxy (not SOCKS) at a host and port; the host is resolved when the
// proxy is made, as its text form shows.
class HttpProxy
{
public:
    HttpProxy(const QString& host, int port, const QString& resolvedAddress);

    const QString& host() const { return m_host; }
    int port() const { return m_port; }
    // "http://host:port", as libcurl takes it.
    QString url() const;
    // "HTTP @ host/address:port".
    QString toString() const;

private:
    QString m_host;
    int m_port;
    QString m_resolvedAddress;
};

} // namespace orvanta::common::http
