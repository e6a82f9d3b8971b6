#pragma once

#include "common/security/OpenSslHandles.h"
#include "common/security/Password.h"
#include "common/security/SecurityStore.h"
#include "common/security/X509TrustManager.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <memory>
#include <optional>

namespace orvanta::common::security {

// A TLS client context made from key-store and trust-store settings (type,
// path, passwords; each may be absent, a missing type means "JKS"). The
// context offers TLS 1.3 and still accepts TLS 1.2 peers. Without a trust
// store it trusts what the application trust store's default trust manager
// trusts. Every failure is a VeError "Error initializing the ssl context"
// with the specific failure as its cause.
class SslFactory
{
public:
    SslFactory(const std::optional<QString>& keystoreType, const std::optional<QString>& keystorePath,
        const std::optional<QString>& keystorePassword, const std::optional<QString>& keyPassword,
        const std::optional<QString>& truststoreType, const std::optional<QString>& truststorePath,
        const std::optional<QString>& truststorePassword);
    // No key store, no trust store.
    SslFactory();

    // The OpenSSL client context (owned by this object).
    SSL_CTX* sslContext() const { return m_context.get(); }
    // In the order the context was set up with them; may hold one null
    // element when no trust store is configured and no default is installed.
    const QList<std::shared_ptr<const X509TrustManager>>& trustManagers() const { return m_trustManagers; }
    // Sets this factory's TLS versions, client certificate and trust on a
    // context that another library made (libcurl's ssl-context callback).
    void applyTo(SSL_CTX* context) const;

    const SecurityStore* keystore() const { return m_keystore.get(); }
    const SecurityStore* truststore() const { return m_truststore.get(); }
    // The client certificate chain and private key as PEM ("" when none).
    const QByteArray& clientCertificateChainPem() const { return m_chainPem; }
    const QByteArray& clientPrivateKeyPem() const { return m_keyPem; }

    // A Password, or none when the text is absent or blank; the value is kept as given.
    static std::optional<Password> passwordOf(const std::optional<QString>& text);

private:
    static std::unique_ptr<SecurityStore> createKeystore(const QString& type, const std::optional<QString>& path,
        const std::optional<Password>& password, const std::optional<Password>& keyPassword);
    static std::unique_ptr<SecurityStore> createTruststore(
        const QString& type, const std::optional<QString>& path, const std::optional<Password>& password);
    void createSslContext();

    std::unique_ptr<SecurityStore> m_keystore;
    std::unique_ptr<SecurityStore> m_truststore;
    ossl::SslCtxPtr m_context;
    QList<std::shared_ptr<const X509TrustManager>> m_trustManagers;
    ossl::X509Ptr m_certificate;
    ossl::CertStackPtr m_chain;
    ossl::PkeyPtr m_key;
    QByteArray m_chainPem;
    QByteArray m_keyPem;
};

} // namespace orvanta::common::security
