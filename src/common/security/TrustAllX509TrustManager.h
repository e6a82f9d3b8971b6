#pragma once

#include "common/security/X509TrustManager.h"

namespace orvanta::common::security {

// Accepts every chain without looking at it. Only used where the user turned
// on the acceptance of non-trusted certificates, for the connections that
// preference covers.
class TrustAllX509TrustManager : public X509TrustManager
{
public:
    void checkClientTrusted(const QList<QByteArray>&, const QString&) const override { }
    void checkServerTrusted(const QList<QByteArray>&, const QString&) const override { }
    QList<QByteArray> getAcceptedIssuers() const override { return {}; }
    void configure(ssl_ctx_st* context) const override;
    bool trustsAll() const override { return true; }
};

} // namespace orvanta::common::security
