#pragma once

#include "common/security/StoreTrustManager.h"

#include <memory>

namespace orvanta::common::security {

// The application trust store first, the platform's second: a server chain
// that the application store rejects is handed to the platform's manager,
// whose answer is final. Client chains and accepted issuers: the platform's.
class CombinedTrustManager : public X509TrustManager
{
public:
    CombinedTrustManager(
        std::shared_ptr<const StoreTrustManager> application, std::shared_ptr<const StoreTrustManager> platform);

    void checkClientTrusted(const QList<QByteArray>& chain, const QString& authType) const override;
    void checkServerTrusted(const QList<QByteArray>& chain, const QString& authType) const override;
    QList<QByteArray> getAcceptedIssuers() const override;
    // One OpenSSL store with both sets of anchors: a chain passes when either accepts it.
    void configure(ssl_ctx_st* context) const override;

    const std::shared_ptr<const StoreTrustManager>& application() const { return m_application; }

private:
    std::shared_ptr<const StoreTrustManager> m_application;
    std::shared_ptr<const StoreTrustManager> m_platform;
};

} // namespace orvanta::common::security
