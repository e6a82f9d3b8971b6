#include "common/http/OkHttpUtils.h"

#include <QtNetwork/QHostInfo>
#include <stdexcept>

namespace orvanta::common::http {

HttpProxy OkHttpUtils::getHttpProxy(const QString& host, int port)
{
    if (port < 0 || port > 65535)
        throw std::invalid_argument("port out of range:" + std::to_string(port));
    QString address;
    const QHostInfo info = QHostInfo::fromName(host);
    if (info.error() == QHostInfo::NoError && !info.addresses().isEmpty())
        address = info.addresses().first().toString();
    return HttpProxy(host, port, address.isEmpty() ? QStringLiteral("<unresolved>") : address);
}

ProxyAuthenticator OkHttpUtils::getProxyAuthenticator(const QString& user, const QString& password)
{
    return ProxyAuthenticator(user, password);
}

} // namespace orvanta::common::http
