#pragma once

#include "common/security/X509TrustManager.h"

namespace orvanta::common::security {

class KeyStore;

// Trusts chains that end in one of its anchor certificates and, when asked,
// in one of the platform's trusted certificates (OpenSSL's default paths).
class StoreTrustManager : public X509TrustManager
{
public:
    StoreTrustManager(QList<QByteArray> anchors, bool includePlatform);

    // The anchors of a key store: every trusted certificate and the leaf of
    // every key entry, as the JDK's trust-manager factory takes them.
    static QList<QByteArray> anchorsOf(const KeyStore& store);

    void checkClientTrusted(const QList<QByteArray>& chain, const QString& authType) const override;
    void checkServerTrusted(const QList<QByteArray>& chain, const QString& authType) const override;
    QList<QByteArray> getAcceptedIssuers() const override { return m_anchors; }
    void configure(ssl_ctx_st* context) const override;

    const QList<QByteArray>& anchors() const { return m_anchors; }
    bool includesPlatform() const { return m_includePlatform; }

    // Verifies the chain against the anchors (and the platform's store when
    // includePlatform); throws CertificateException with OpenSSL's reason.
    static void verifyChain(const QList<QByteArray>& chain, const QList<QByteArray>& anchors, bool includePlatform);
    // A new OpenSSL store with the anchors (and the platform's certificates).
    static x509_store_st* buildStore(const QList<QByteArray>& anchors, bool includePlatform);

private:
    QList<QByteArray> m_anchors;
    bool m_includePlatform;
};

} // namespace orvanta::common::security
