/*
 * Ties OpenSSL objects to unique_ptr handles and converts between them, byte arrays and text. The
 * parsing helpers report failure by a null handle or an empty array and leave the details in
 * OpenSSL's error queue, which the caller either reads with takeErrors() or clears.
 */
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

// Owning handles of the OpenSSL objects used by the key and trust stores.
namespace orvanta::common::security::ossl {

// The free function is part of the type, so a handle needs no stored function pointer. unique_ptr
// does not call it for null.
template <typename T, void (*Free)(T*)> struct Deleter
{
    void operator()(T* value) const { Free(value); }
};

inline void freeBio(BIO* bio)
{
    BIO_free_all(bio);
}
// Frees the certificates together with the stack, so a certificate taken from it must not be used
// after the handle is gone unless it has its own reference.
inline void freeCertStack(STACK_OF(X509) * stack)
{
    sk_X509_pop_free(stack, X509_free);
}
inline void freeBagStack(STACK_OF(PKCS12_SAFEBAG) * stack)
{
    sk_PKCS12_SAFEBAG_pop_free(stack, PKCS12_SAFEBAG_free);
}
inline void freePkcs7Stack(STACK_OF(PKCS7) * stack)
{
    sk_PKCS7_pop_free(stack, PKCS7_free);
}

using BioPtr = std::unique_ptr<BIO, Deleter<BIO, freeBio>>;
using X509Ptr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using PkeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Pkcs12Ptr = std::unique_ptr<PKCS12, Deleter<PKCS12, PKCS12_free>>;
using SigPtr = std::unique_ptr<X509_SIG, Deleter<X509_SIG, X509_SIG_free>>;
using P8InfoPtr = std::unique_ptr<PKCS8_PRIV_KEY_INFO, Deleter<PKCS8_PRIV_KEY_INFO, PKCS8_PRIV_KEY_INFO_free>>;
using ObjectPtr = std::unique_ptr<ASN1_OBJECT, Deleter<ASN1_OBJECT, ASN1_OBJECT_free>>;
using StorePtr = std::unique_ptr<X509_STORE, Deleter<X509_STORE, X509_STORE_free>>;
using StoreCtxPtr = std::unique_ptr<X509_STORE_CTX, Deleter<X509_STORE_CTX, X509_STORE_CTX_free>>;
using SslCtxPtr = std::unique_ptr<SSL_CTX, Deleter<SSL_CTX, SSL_CTX_free>>;
using CertStackPtr = std::unique_ptr<STACK_OF(X509), Deleter<STACK_OF(X509), freeCertStack>>;
using BagStackPtr = std::unique_ptr<STACK_OF(PKCS12_SAFEBAG), Deleter<STACK_OF(PKCS12_SAFEBAG), freeBagStack>>;
using Pkcs7StackPtr = std::unique_ptr<STACK_OF(PKCS7), Deleter<STACK_OF(PKCS7), freePkcs7Stack>>;

// The BIO reads straight from the array without copying, so bytes must outlive the handle and stay
// unchanged; a temporary argument would leave it dangling.
inline BioPtr memoryBio(const QByteArray& bytes)
{
    return BioPtr(BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size())));
}

// Copies the data, because the memory still belongs to the BIO and goes away with it.
inline QByteArray bioContents(BIO* bio)
{
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    return QByteArray(data, static_cast<qsizetype>(length));
}

// The OpenSSL error queue as text; empties the queue.
inline QString takeErrors()
{
    QStringList errors;
    // ERR_get_error() removes the oldest error each time, so the text runs from first failure to
    // last, and an empty queue gives an empty string.
    while (const unsigned long code = ERR_get_error()) {
        char text[256];
        ERR_error_string_n(code, text, sizeof text);
        errors.append(QString::fromLatin1(text));
    }
    return errors.join(QStringLiteral("; "));
}

inline X509Ptr certificateFromDer(const QByteArray& der)
{
    const auto* data = reinterpret_cast<const unsigned char*>(der.constData());
    return X509Ptr(d2i_X509(nullptr, &data, static_cast<long>(der.size())));
}

inline QByteArray certificateToDer(X509* certificate)
{
    // With a null output pointer, OpenSSL allocates the buffer itself; it is copied and must then
    // be released with OPENSSL_free.
    unsigned char* out = nullptr;
    const int length = i2d_X509(certificate, &out);
    if (length <= 0)
        return {};
    QByteArray der(reinterpret_cast<const char*>(out), length);
    OPENSSL_free(out);
    return der;
}

// The same encoding for any type whose i2d function takes a const pointer; callers name both the
// type and the function.
template <typename T, int (*Encode)(const T*, unsigned char**)> QByteArray toDer(const T* value)
{
    unsigned char* out = nullptr;
    const int length = Encode(value, &out);
    if (length <= 0)
        return {};
    QByteArray der(reinterpret_cast<const char*>(out), length);
    OPENSSL_free(out);
    return der;
}

} // namespace orvanta::common::security::ossl
