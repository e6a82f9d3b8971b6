/*
 * Checks certificate chains with OpenSSL against a list of DER anchors, joined by the platform's
 * default paths when the flag is set. Client and server checks both end in verifyChain, which
 * builds a fresh store through buildStore on each call. configure puts a store built the same way
 * on a TLS context, so handshakes and direct checks work from the same anchors.
 */
#include "common/security/StoreTrustManager.h"

#include "common/security/CertificateException.h"
#include "common/security/KeyStore.h"
#include "common/security/OpenSslHandles.h"

namespace orvanta::common::security {

StoreTrustManager::StoreTrustManager(QList<QByteArray> anchors, bool includePlatform)
    : m_anchors(std::move(anchors))
    , m_includePlatform(includePlatform)
{ }

QList<QByteArray> StoreTrustManager::anchorsOf(const KeyStore& store)
{
    QList<QByteArray> anchors;
    for (const KeyStore::Entry& entry : store.entries()) {
        // A key entry contributes only the first certificate of its chain, and none when the chain
        // is empty.
        if (!entry.isKey)
            anchors.append(entry.certificate);
        else if (!entry.chain.isEmpty())
            anchors.append(entry.chain.first());
    }
    return anchors;
}

X509_STORE* StoreTrustManager::buildStore(const QList<QByteArray>& anchors, bool includePlatform)
{
    X509_STORE* store = X509_STORE_new();
    for (const QByteArray& der : anchors) {
        // An anchor that does not parse is skipped. The OpenSSL store takes its own reference, so
        // the local handle may be freed after each round.
        ossl::X509Ptr certificate = ossl::certificateFromDer(der);
        if (certificate)
            X509_STORE_add_cert(store, certificate.get());
    }
    if (includePlatform)
        X509_STORE_set_default_paths(store);
    ERR_clear_error(); // duplicates and missing default folders are not errors
    return store;
}

void StoreTrustManager::verifyChain(
    const QList<QByteArray>& chain, const QList<QByteArray>& anchors, bool includePlatform)
{
    if (chain.isEmpty())
        throw CertificateException(QStringLiteral("Empty certificate chain"));
    ossl::X509Ptr leaf = ossl::certificateFromDer(chain.first());
    if (!leaf) {
        ERR_clear_error();
        throw CertificateException(QStringLiteral("Could not parse certificate"));
    }
    ossl::CertStackPtr untrusted(sk_X509_new_null());
    // Element 0 is the leaf; the others only help to build a path and grant no trust. release()
    // hands each certificate to the stack.
    for (qsizetype i = 1; i < chain.size(); ++i) {
        if (X509* certificate = ossl::certificateFromDer(chain[i]).release())
            sk_X509_push(untrusted.get(), certificate);
    }
    ossl::StorePtr store(buildStore(anchors, includePlatform));
    // Declared last so that it is destroyed first: it borrows the store, the leaf and the stack.
    ossl::StoreCtxPtr context(X509_STORE_CTX_new());
    X509_STORE_CTX_init(context.get(), store.get(), leaf.get(), untrusted.get());
    const int ok = X509_verify_cert(context.get());
    if (ok != 1) {
        const int error = X509_STORE_CTX_get_error(context.get());
        ERR_clear_error();
        throw CertificateException(QStringLiteral("PKIX path validation failed: %1")
                                       .arg(QString::fromLatin1(X509_verify_cert_error_string(error))));
    }
}

void StoreTrustManager::checkClientTrusted(const QList<QByteArray>& chain, const QString&) const
{
    verifyChain(chain, m_anchors, m_includePlatform);
}

void StoreTrustManager::checkServerTrusted(const QList<QByteArray>& chain, const QString&) const
{
    verifyChain(chain, m_anchors, m_includePlatform);
}

void StoreTrustManager::configure(ssl_ctx_st* context) const
{
    // The context takes ownership of the new store, so it is not freed here.
    SSL_CTX_set_cert_store(context, buildStore(m_anchors, m_includePlatform));
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
}

} // namespace orvanta::common::security
