#include "common/http/HttpProxy.h"

#include <QtNetwork/QHostAddress>

namespace orvanta::common::http {

HttpProxy::HttpProxy(const QString& host, int port, const QString& resolvedAddress)
    : m_host(host)
    , m_port(port)
    , m_resolvedAddress(resolvedAddress)
{ }

QString HttpProxy::url() const
{
    const bool ipv6 = QHostAddress(m_host).protocol() == QAbstractSocket::IPv6Protocol;
    return QStringLiteral("http://%1:%2").arg(ipv6 ? QLatin1Char('[') + m_host + QLatin1Char(']') : m_host).arg(m_port);
}

QString HttpProxy::toString() const
{
    return QStringLiteral("HTTP @ %1/%2:%3").arg(m_host, m_resolvedAddress).arg(m_port);
}

} // namespace orvanta::common::http
