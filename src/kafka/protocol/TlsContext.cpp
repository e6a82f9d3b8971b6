/*
 * Builds an OpenSSL client context in a fixed order: protocol floor and peer verification, then
 * trusted certificates, then the client's own certificate and key. Helpers turn PEM text or files
 * into owned OpenSSL objects, and a step that cannot go on throws through one function that adds
 * the thread's OpenSSL error queue to the message. The context is a raw pointer, so the
 * constructor frees it when configuring throws and the destructor does so otherwise.
 */
#include "kafka/protocol/TlsContext.h"

#include "kafka/protocol/ProtocolException.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <memory>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <vector>

namespace orvanta::kafka::protocol {

namespace {

// These deleters let unique_ptr release OpenSSL objects when fail() throws halfway through a step.
// OpenSSL objects must go back through the free function of their own type, not through delete.
struct BioFree
{
    void operator()(BIO* b) const { BIO_free(b); }
};
struct X509Free
{
    void operator()(X509* x) const { X509_free(x); }
};
struct PkeyFree
{
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct Pkcs12Free
{
    void operator()(PKCS12* p) const { PKCS12_free(p); }
};
using BioPtr = std::unique_ptr<BIO, BioFree>;
using X509Ptr = std::unique_ptr<X509, X509Free>;
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;

// Reading the queue also empties it, so a later failure does not report these entries again. When
// OpenSSL was not involved, as with a missing file, the queue adds nothing and the message stands
// alone.
[[noreturn]] void fail(const QString& message)
{
    const QString details = TlsContext::takeOpenSslErrors();
    throw ProtocolException(
        ProtocolException::Kind::Tls, details.isEmpty() ? message : message + QStringLiteral(": ") + details);
}

QByteArray readFile(const QString& path, const char* what)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Cannot read the %1 file %2: %3").arg(QLatin1String(what), path, file.errorString()));
    return file.readAll();
}

// The BIO reads the array in place without a copy, so the bytes must outlive it.
BioPtr memoryBio(const QByteArray& bytes)
{
    return BioPtr(BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size())));
}

// Keeps the certificates in the order of the input, which the client chain relies on: its first
// entry becomes the client's own certificate. The result is never empty, so callers may use
// front() unchecked.
std::vector<X509Ptr> readCertificates(const QByteArray& pem, const char* what)
{
    std::vector<X509Ptr> certificates;
    BioPtr bio = memoryBio(pem);
    while (X509* cert = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr))
        certificates.emplace_back(cert);
    ERR_clear_error(); // the end of the input leaves a "no start line" error
    if (certificates.empty())
        fail(QStringLiteral("No PEM certificate found in the %1").arg(QLatin1String(what)));
    return certificates;
}

// OpenSSL calls this for an encrypted key and takes the return value as the password's length, so
// no terminating zero is needed. An 8-byte password in a 1024-byte buffer copies 8 bytes and
// returns 8.
int passwordCallback(char* buffer, int size, int, void* userdata)
{
    const auto* password = static_cast<const QByteArray*>(userdata);
    const int length = qMin(size, static_cast<int>(password->size()));
    memcpy(buffer, password->constData(), static_cast<size_t>(length));
    return length;
}

} // namespace

QString TlsContext::takeOpenSslErrors()
{
    QStringList errors;
    // ERR_get_error removes the oldest entry and gives 0 once the queue is empty, so the text
    // lists the errors oldest first.
    while (const unsigned long code = ERR_get_error()) {
        char text[256];
        ERR_error_string_n(code, text, sizeof text);
        errors.append(QString::fromLatin1(text));
    }
    return errors.join(QStringLiteral("; "));
}

TlsContext::TlsContext(const ProtocolConfig& config)
    : m_verifyHostname(config.verifyHostname)
{
    // Errors left on this thread by earlier OpenSSL calls would otherwise show up in the message
    // of an unrelated failure here.
    ERR_clear_error();
    m_ctx = SSL_CTX_new(TLS_client_method());
    if (!m_ctx)
        fail(QStringLiteral("Cannot create the TLS context"));
    try {
        configure(config);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the context has
        // to be freed here.
        SSL_CTX_free(m_ctx);
        throw;
    }
}

void TlsContext::configure(const ProtocolConfig& config)
{
    SSL_CTX_set_min_proto_version(m_ctx, TLS1_2_VERSION);
    // This covers the certificate chain only; the host name setting is merely stored and handed
    // out by verifyHostname().
    SSL_CTX_set_verify(m_ctx, config.verifyCertificate ? SSL_VERIFY_PEER : SSL_VERIFY_NONE, nullptr);

    // Trust material.
    if (!config.caPem.isEmpty()) {
        // The store belongs to the context and must not be freed here. Adding a certificate takes
        // a reference of its own, so the X509Ptr can still drop its one.
        X509_STORE* store = SSL_CTX_get_cert_store(m_ctx);
        for (const X509Ptr& cert : readCertificates(config.caPem, "CA certificates"))
            X509_STORE_add_cert(store, cert.get());
    } else if (!config.caLocation.isEmpty() && config.caLocation != QLatin1String("probe")) {
        const QByteArray path = QFile::encodeName(config.caLocation);
        const bool isDir = QFileInfo(config.caLocation).isDir();
        if (!isDir && !QFileInfo::exists(config.caLocation))
            fail(QStringLiteral("The CA file %1 does not exist").arg(config.caLocation));
        // One of the two arguments is null: a bundle file goes in the first place, a directory of
        // certificates in the second.
        if (SSL_CTX_load_verify_locations(m_ctx, isDir ? nullptr : path.constData(), isDir ? path.constData() : nullptr)
            != 1)
            fail(QStringLiteral("Cannot load the CA certificates from %1").arg(config.caLocation));
    } else {
        // Nothing given, or librdkafka's "probe": the system's trust paths.
        SSL_CTX_set_default_verify_paths(m_ctx);
    }

    // Client certificate and key.
    const QByteArray keyPassword = config.keyPassword.toUtf8();
    if (!config.keystoreLocation.isEmpty()) {
        const QByteArray bytes = readFile(config.keystoreLocation, "key store");
        BioPtr bio = memoryBio(bytes);
        std::unique_ptr<PKCS12, Pkcs12Free> p12(d2i_PKCS12_bio(bio.get(), nullptr));
        if (!p12)
            fail(QStringLiteral("The key store %1 is not a PKCS#12 file").arg(config.keystoreLocation));
        EVP_PKEY* key = nullptr;
        X509* cert = nullptr;
        STACK_OF(X509)* chain = nullptr;
        const QByteArray storePassword = config.keystorePassword.toUtf8();
        // On success the key, the certificate and the chain belong to the caller. The first two
        // get owners at once; the chain, which may stay null, is freed by hand below, before
        // fail() can throw.
        if (PKCS12_parse(p12.get(), storePassword.constData(), &key, &cert, &chain) != 1)
            fail(QStringLiteral("Cannot open the key store %1 (wrong password?)").arg(config.keystoreLocation));
        PkeyPtr keyOwner(key);
        X509Ptr certOwner(cert);
        // Both calls take their own references, so keyOwner and certOwner still release theirs.
        bool ok = cert && key && SSL_CTX_use_certificate(m_ctx, cert) == 1 && SSL_CTX_use_PrivateKey(m_ctx, key) == 1;
        while (ok && chain && sk_X509_num(chain) > 0) {
            // Shifting takes the certificate off the stack, and a successful add passes it to the
            // context. Only a refused one is freed here; sk_X509_pop_free then releases those
            // still on the stack.
            X509* extra = sk_X509_shift(chain);
            if (SSL_CTX_add_extra_chain_cert(m_ctx, extra) != 1) {
                X509_free(extra);
                ok = false;
            }
        }
        sk_X509_pop_free(chain, X509_free);
        if (!ok)
            fail(QStringLiteral("The key store %1 holds no usable key and certificate").arg(config.keystoreLocation));
    } else {
        // PEM text in the configuration wins over a file location; the file is read only when the
        // text is empty.
        QByteArray certPem = config.certificatePem;
        if (certPem.isEmpty() && !config.certificateLocation.isEmpty())
            certPem = readFile(config.certificateLocation, "certificate");
        QByteArray keyPem = config.keyPem;
        if (keyPem.isEmpty() && !config.keyLocation.isEmpty())
            keyPem = readFile(config.keyLocation, "key");
        if (!certPem.isEmpty()) {
            std::vector<X509Ptr> chain = readCertificates(certPem, "client certificate");
            if (SSL_CTX_use_certificate(m_ctx, chain.front().get()) != 1)
                fail(QStringLiteral("Cannot use the client certificate"));
            for (size_t i = 1; i < chain.size(); ++i) {
                // The context takes over an added certificate without raising its reference count,
                // so release() prevents a second free. With three certificates, indexes 1 and 2
                // are added as the chain.
                if (SSL_CTX_add_extra_chain_cert(m_ctx, chain[i].get()) == 1)
                    chain[i].release();
            }
        }
        if (!keyPem.isEmpty()) {
            BioPtr bio = memoryBio(keyPem);
            PkeyPtr key(
                PEM_read_bio_PrivateKey(bio.get(), nullptr, passwordCallback, const_cast<QByteArray*>(&keyPassword)));
            if (!key)
                fail(QStringLiteral("Cannot read the private key (wrong key password?)"));
            if (SSL_CTX_use_PrivateKey(m_ctx, key.get()) != 1)
                fail(QStringLiteral("Cannot use the private key"));
        }
        if (!certPem.isEmpty() && !keyPem.isEmpty() && SSL_CTX_check_private_key(m_ctx) != 1)
            fail(QStringLiteral("The private key does not match the client certificate"));
    }
}

TlsContext::~TlsContext()
{
    // Drops one reference; an SSL object made from the context holds its own and keeps it alive.
    SSL_CTX_free(m_ctx);
}

} // namespace orvanta::kafka::protocol
