#include "kafka/protocol/ScramClient.h"

#include "kafka/protocol/ProtocolException.h"

#include <QtCore/QList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace orvanta::kafka::protocol {

namespace {

[[noreturn]] void failScram(const QString& message)
{
    throw ProtocolException(
        ProtocolException::Kind::Authentication, QStringLiteral("SCRAM authentication failed: ") + message);
}

// "=" and "," are not allowed in a SCRAM user name and are escaped.
QByteArray escapeName(const QByteArray& name)
{
    QByteArray escaped = name;
    escaped.replace("=", "=3D");
    escaped.replace(",", "=2C");
    return escaped;
}

QByteArray attribute(const QList<QByteArray>& parts, char name)
{
    for (const QByteArray& part : parts) {
        if (part.size() >= 2 && part.at(0) == name && part.at(1) == '=')
            return part.mid(2);
    }
    return {};
}

QByteArray xorBytes(QByteArray a, const QByteArray& b)
{
    for (qsizetype i = 0; i < a.size() && i < b.size(); ++i)
        a[i] = static_cast<char>(a.at(i) ^ b.at(i));
    return a;
}

} // namespace

ScramClient::ScramClient(Algorithm algorithm, const QString& username, const QString& password, QByteArray nonce)
    : m_algorithm(algorithm)
    , m_username(username.toUtf8())
    , m_password(password.toUtf8())
    , m_nonce(std::move(nonce))
{
    if (m_nonce.isEmpty()) {
        unsigned char random[24];
        if (RAND_bytes(random, sizeof random) != 1)
            failScram(QStringLiteral("no random bytes for the nonce"));
        m_nonce = QByteArray(reinterpret_cast<const char*>(random), sizeof random)
                      .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    }
    m_clientFirstBare = "n=" + escapeName(m_username) + ",r=" + m_nonce;
}

QByteArray ScramClient::clientFirstMessage() const
{
    return "n,," + m_clientFirstBare;
}

QByteArray ScramClient::hmac(const QByteArray& key, const QByteArray& data) const
{
    const EVP_MD* md = m_algorithm == Algorithm::Sha256 ? EVP_sha256() : EVP_sha512();
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(md, key.constData(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(data.constData()), static_cast<size_t>(data.size()), out, &length))
        failScram(QStringLiteral("HMAC failed"));
    return QByteArray(reinterpret_cast<const char*>(out), static_cast<qsizetype>(length));
}

QByteArray ScramClient::hash(const QByteArray& data) const
{
    const EVP_MD* md = m_algorithm == Algorithm::Sha256 ? EVP_sha256() : EVP_sha512();
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.constData(), static_cast<size_t>(data.size()), out, &length, md, nullptr) != 1)
        failScram(QStringLiteral("digest failed"));
    return QByteArray(reinterpret_cast<const char*>(out), static_cast<qsizetype>(length));
}

QByteArray ScramClient::clientFinalMessage(const QByteArray& serverFirstMessage)
{
    const QList<QByteArray> parts = serverFirstMessage.split(',');
    if (!attribute(parts, 'm').isEmpty())
        failScram(QStringLiteral("the server asks for an extension this client does not know"));
    const QByteArray error = attribute(parts, 'e');
    if (!error.isEmpty())
        failScram(QString::fromUtf8(error));
    const QByteArray serverNonce = attribute(parts, 'r');
    const QByteArray salt = QByteArray::fromBase64(attribute(parts, 's'));
    bool ok = false;
    const int iterations = attribute(parts, 'i').toInt(&ok);
    if (serverNonce.isEmpty() || salt.isEmpty() || !ok)
        failScram(QStringLiteral("the server's first message is malformed"));
    if (!serverNonce.startsWith(m_nonce) || serverNonce.size() <= m_nonce.size())
        failScram(QStringLiteral("the server's nonce does not extend the client's nonce"));
    if (iterations < kMinIterations)
        failScram(QStringLiteral("the server asks for %1 iterations, fewer than the minimum %2")
                      .arg(iterations)
                      .arg(kMinIterations));
    if (iterations > kMaxIterations)
        failScram(QStringLiteral("the server asks for %1 iterations, more than the maximum %2")
                      .arg(iterations)
                      .arg(kMaxIterations));

    const EVP_MD* md = m_algorithm == Algorithm::Sha256 ? EVP_sha256() : EVP_sha512();
    QByteArray salted(EVP_MD_get_size(md), '\0');
    if (PKCS5_PBKDF2_HMAC(m_password.constData(), static_cast<int>(m_password.size()),
            reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()), iterations, md,
            static_cast<int>(salted.size()), reinterpret_cast<unsigned char*>(salted.data()))
        != 1)
        failScram(QStringLiteral("PBKDF2 failed"));

    const QByteArray clientFinalWithoutProof = "c=biws,r=" + serverNonce;
    const QByteArray authMessage = m_clientFirstBare + ',' + serverFirstMessage + ',' + clientFinalWithoutProof;
    const QByteArray clientKey = hmac(salted, "Client Key");
    const QByteArray storedKey = hash(clientKey);
    const QByteArray clientSignature = hmac(storedKey, authMessage);
    const QByteArray proof = xorBytes(clientKey, clientSignature);
    const QByteArray serverKey = hmac(salted, "Server Key");
    m_expectedServerSignature = hmac(serverKey, authMessage);
    OPENSSL_cleanse(salted.data(), static_cast<size_t>(salted.size()));
    return clientFinalWithoutProof + ",p=" + proof.toBase64();
}

void ScramClient::verifyServerFinal(const QByteArray& serverFinalMessage) const
{
    const QList<QByteArray> parts = serverFinalMessage.split(',');
    const QByteArray error = attribute(parts, 'e');
    if (!error.isEmpty())
        failScram(QString::fromUtf8(error));
    const QByteArray signature = QByteArray::fromBase64(attribute(parts, 'v'));
    if (m_expectedServerSignature.isEmpty() || signature.size() != m_expectedServerSignature.size()
        || CRYPTO_memcmp(
               signature.constData(), m_expectedServerSignature.constData(), static_cast<size_t>(signature.size()))
            != 0)
        failScram(QStringLiteral("the server's signature is wrong; the server may not know the password"));
}

} // namespace orvanta::kafka::protocol
