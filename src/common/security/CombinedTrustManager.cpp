/*
 * Joins two store trust managers in two ways: the check methods ask them one after the other
 * through exceptions, while configure() merges their anchors so that OpenSSL can verify during the
 * handshake. Both pointers are used without a test, so neither may be null.
 */
#include "common/security/CombinedTrustManager.h"

#include "common/security/CertificateException.h"

#include <openssl/ssl.h>

namespace orvanta::common::security {

CombinedTrustManager::CombinedTrustManager(
    std::shared_ptr<const StoreTrustManager> application, std::shared_ptr<const StoreTrustManager> platform)
    : m_application(std::move(application))
    , m_platform(std::move(platform))
{ }

void CombinedTrustManager::checkClientTrusted(const QList<QByteArray>& chain, const QString& authType) const
{
    m_platform->checkClientTrusted(chain, authType);
}

void CombinedTrustManager::checkServerTrusted(const QList<QByteArray>& chain, const QString& authType) const
{
    try {
        // Only a CertificateException leads to the second try; any other exception leaves at once.
        m_application->checkServerTrusted(chain, authType);
    } catch (const CertificateException&) {
        m_platform->checkServerTrusted(chain, authType);
    }
}

QList<QByteArray> CombinedTrustManager::getAcceptedIssuers() const
{
    return m_platform->getAcceptedIssuers();
}

void CombinedTrustManager::configure(ssl_ctx_st* context) const
{
    QList<QByteArray> anchors = m_application->anchors() + m_platform->anchors();
    const bool platform = m_application->includesPlatform() || m_platform->includesPlatform();
    // The context takes ownership of the new store and releases its former one, so the store must
    // not be freed here.
    SSL_CTX_set_cert_store(context, StoreTrustManager::buildStore(anchors, platform));
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
}

} // namespace orvanta::common::security
