/*
 * Turns a text into Base64 cipher text and back. The constructor reduces phrase, key text and
 * vector to bytes, and encrypt() and decrypt() pass these to the one routine run(), which differs
 * by direction only in a flag and an error text.
 */
#include "preferences/ProxyPasswordCipher.h"

#include <QtCore/QCryptographicHash>
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>

namespace orvanta::preferences {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// OpenSSL takes key and vector as bare pointers and reads 16 bytes from each, so callers must
// supply that many.
QByteArray run(bool encrypt, const QByteArray& input, const QByteArray& key, const QByteArray& iv)
{
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        throw std::runtime_error("Could not create a cipher context");
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.constData());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, k, v, encrypt ? 1 : 0) != 1)
        throw std::runtime_error("Could not initialise the cipher");
    // Padding adds 1 to 16 bytes. A 16-byte input encrypts to 32, filling this buffer exactly; 20
    // bytes also give 32, with 4 bytes to spare. The final resize cuts the unused tail.
    QByteArray out(input.size() + 16, Qt::Uninitialized);
    int written = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(
            ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(input.constData()), int(input.size()))
        != 1)
        throw std::runtime_error("Could not run the cipher");
    int last = 0;
    if (EVP_CipherFinal_ex(ctx.get(), o + written, &last) != 1)
        throw std::runtime_error(encrypt ? "Could not finish the encryption" : "Given final block not properly padded");
    out.resize(written + last);
    return out;
}

} // namespace

ProxyPasswordCipher::ProxyPasswordCipher(const QString& phrase, const QString& key)
    : m_phrase(phrase.toUtf8())
    , m_key(get128BitHash(key.toUtf8()))
    , m_initVector(kInitVector.toLatin1())
{ }

QString ProxyPasswordCipher::decryptWithVector(const QString& phrase, const QString& key, const QString& initVector)
{
    ProxyPasswordCipher cipher(phrase, key);
    cipher.m_initVector = initVector.toUtf8();
    // Counted in UTF-8 bytes, not characters, and checked before run() reads the vector.
    if (cipher.m_initVector.size() != 16)
        throw std::invalid_argument("The initialisation vector must be 16 bytes long");
    return cipher.decrypt();
}

QByteArray ProxyPasswordCipher::get128BitHash(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).left(16);
}

QString ProxyPasswordCipher::encrypt() const
{
    return QString::fromLatin1(run(true, m_phrase, m_key, m_initVector).toBase64());
}

QString ProxyPasswordCipher::decrypt() const
{
    // Strict decoding: a stray character gives an empty result object instead of being skipped,
    // and so reaches the error below.
    const auto decoded = QByteArray::fromBase64Encoding(m_phrase, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw std::runtime_error("The stored secret is not valid Base64");
    const QByteArray plain = run(false, *decoded, m_key, m_initVector);
    return QString::fromUtf8(plain);
}

} // namespace orvanta::preferences
