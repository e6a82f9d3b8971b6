#pragma once

#include "common/http/HttpProxy.h"
#include "common/http/ProxyAuthenticator.h"

#include <QtCore/QString>

namespace orvanta::common::http {

// Makes the proxy and proxy-authenticator objects of the HTTP client.
class OkHttpUtils
{
public:
    static constexpr const char* UserAgent = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, "
                                             "like Gecko) Chrome/126.0.0.0 Safari/537.36";

    // Resolves the host now; a port outside 0..65535 throws std::invalid_argument.
    static HttpProxy getHttpProxy(const QString& host, int port);
    static ProxyAuthenticator getProxyAuthenticator(const QString& user, const QString& password);
};

} // namespace orvanta::common::http
