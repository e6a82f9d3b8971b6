#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

struct ssl_ctx_st;
struct x509_store_st;

namespace orvanta::common::security {

// Decides whether a peer's certificate chain (DER, leaf first) is trusted, and
// sets the same rule on an OpenSSL client context (ours or libcurl's).
class X509TrustManager
{
public:
    virtual ~X509TrustManager() = default;

    // Throw CertificateException when the chain is not trusted.
    virtual void checkClientTrusted(const QList<QByteArray>& chain, const QString& authType) const = 0;
    virtual void checkServerTrusted(const QList<QByteArray>& chain, const QString& authType) const = 0;
    virtual QList<QByteArray> getAcceptedIssuers() const = 0;

    // Sets this trust on the context: the verification store and mode.
    virtual void configure(ssl_ctx_st* context) const = 0;
    // True when every chain is accepted; callers that verify on their own
    // (libcurl's peer check) must then turn their check off for this connection.
    virtual bool trustsAll() const { return false; }
};

} // namespace orvanta::common::security
