/*
 * Loads key store files into PEM text, choosing the reader by the stated type and not by the
 * file's content. PKCS#12 is parsed here with OpenSSL, while JKS is handed to a reader function
 * that must have been registered through setJksReader() before the first JKS load. The registered
 * reader is shared by the whole process and guarded by a mutex. Failures found here are thrown by
 * fail() with the SSL code and the path.
 */
#include "logic/kafka/admin/KeyStoreMaterial.h"

#include "logic/kafka/admin/KafkaException.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <memory>
#include <mutex>

namespace orvanta::logic::kafka::admin {

namespace {

std::mutex& readerMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Hands out a reference to shared state, so hold readerMutex() while reading or assigning through
// it.
KeyStoreMaterial::JksReader& jksReader()
{
    static KeyStoreMaterial::JksReader reader;
    return reader;
}

[[noreturn]] void fail(const QString& path, const QString& reason)
{
    throw KafkaException(RD_KAFKA_RESP_ERR__SSL, QStringLiteral("Cannot read the key store %1: %2").arg(path, reason));
}

// Takes the oldest queued error and empties the rest of this thread's queue, so leftovers do not
// show up in a later message.
QString openSslError()
{
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0)
        return QStringLiteral("unknown error");
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return QString::fromUtf8(text);
}

struct BioFree
{
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using BioPtr = std::unique_ptr<BIO, BioFree>;

QByteArray bioText(BIO* bio)
{
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    // The data pointer belongs to the BIO, so the bytes are copied before the BIO is freed.
    return QByteArray(data, static_cast<qsizetype>(length));
}

KeyStoreMaterial loadPkcs12(const QString& path, const QString& storePassword, const QString& keyPassword)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, file.errorString());
    const QByteArray bytes = file.readAll();
    // The BIO reads from the array's memory without copying it, so bytes must outlive input.
    BioPtr input(BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size())));
    PKCS12* raw = d2i_PKCS12_bio(input.get(), nullptr);
    if (!raw)
        fail(path, QStringLiteral("not a PKCS#12 file (%1)").arg(openSslError()));
    std::unique_ptr<PKCS12, decltype(&PKCS12_free)> p12(raw, &PKCS12_free);

    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    STACK_OF(X509)* chain = nullptr;
    // With store password "a" and key password "b", "b" is tried first and "a" second; without a
    // key password, "a" is tried once.
    const QByteArray password = (keyPassword.isEmpty() ? storePassword : keyPassword).toUtf8();
    if (!PKCS12_parse(p12.get(), password.constData(), &key, &certificate, &chain)) {
        // A key password that differs from the store's: the MAC needs the store password.
        if (keyPassword.isEmpty()
            || !PKCS12_parse(p12.get(), storePassword.toUtf8().constData(), &key, &certificate, &chain))
            fail(path, QStringLiteral("wrong password or damaged file (%1)").arg(openSslError()));
    }
    // PKCS12_parse() hands these objects to the caller. Each may be null, and unique_ptr then
    // frees nothing.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> keyOwner(key, &EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> certificateOwner(certificate, &X509_free);
    auto chainFree = [](STACK_OF(X509) * stack) { sk_X509_pop_free(stack, X509_free); };
    std::unique_ptr<STACK_OF(X509), decltype(chainFree)> chainOwner(chain, chainFree);

    KeyStoreMaterial material;
    BioPtr certificates(BIO_new(BIO_s_mem()));
    if (certificate)
        PEM_write_bio_X509(certificates.get(), certificate);
    // The store's own certificate has been written first, so the chain follows it in the PEM text.
    for (int i = 0; chain && i < sk_X509_num(chain); ++i)
        PEM_write_bio_X509(certificates.get(), sk_X509_value(chain, i));
    material.certificatesPem = bioText(certificates.get());
    // A store without a key is accepted and leaves privateKeyPem empty; only a missing certificate
    // is an error.
    if (key) {
        BioPtr keyText(BIO_new(BIO_s_mem()));
        // No cipher and no passphrase are given, so the key is written unencrypted.
        PEM_write_bio_PrivateKey(keyText.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
        material.privateKeyPem = bioText(keyText.get());
    }
    if (material.certificatesPem.isEmpty())
        fail(path, QStringLiteral("the store holds no certificate"));
    return material;
}

} // namespace

KeyStoreMaterial KeyStoreMaterial::load(const QString& type, const QString& path, const QString& storePassword,
                                        const QString& keyPassword)
{
    // Case and surrounding blanks do not matter: " p12 " is read as P12. An empty type counts as
    // JKS.
    const QString kind = type.trimmed().toUpper();
    if (kind == QLatin1String("PKCS12") || kind == QLatin1String("P12"))
        return loadPkcs12(path, storePassword, keyPassword);
    if (kind.isEmpty() || kind == QLatin1String("JKS")) {
        JksReader reader;
        {
            // Copies the reader under the lock and calls it outside, so a slow load does not hold
            // up other threads, and the reader may be replaced meanwhile.
            std::lock_guard lock(readerMutex());
            reader = jksReader();
        }
        if (!reader)
            fail(path, QStringLiteral("JKS key stores cannot be read by this build; convert the store to PKCS#12"));
        try {
            return reader(path, storePassword, keyPassword);
        } catch (const KafkaException&) {
            // A KafkaException from the reader passes through with its own code and text; other
            // standard exceptions are wrapped with the path.
            throw;
        } catch (const std::exception& failure) {
            fail(path, QString::fromUtf8(failure.what()));
        }
    }
    fail(path, QStringLiteral("unsupported store type \"%1\"").arg(type));
}

void KeyStoreMaterial::setJksReader(JksReader reader)
{
    std::lock_guard lock(readerMutex());
    jksReader() = std::move(reader);
}

} // namespace orvanta::logic::kafka::admin
