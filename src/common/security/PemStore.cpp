/*
 * Turns PEM text into store entries: one private key with its chain, or a set of trusted
 * certificates, depending on the role. The constructor does all the work through certs() and
 * privateKey(), which check what PemParser extracts before it reaches m_store.
 */
#include "common/security/PemStore.h"

#include "common/exception/VeError.h"
#include "common/security/OpenSslHandles.h"
#include "common/security/PemParser.h"

namespace orvanta::common::security {

using exception::VeError;

namespace {

// A function-local static, so the pattern is built once, on first use, and shared by later calls.
const PemParser& certificateParser()
{
    static const PemParser parser(QStringLiteral("CERTIFICATE"));
    return parser;
}

const PemParser& privateKeyParser()
{
    static const PemParser parser(QStringLiteral("PRIVATE KEY"));
    return parser;
}

// The key factories in the order they are offered the key.
struct KeyFactory
{
    const char* name;
    int type;
};
constexpr KeyFactory KeyFactories[] = { { "RSA", EVP_PKEY_RSA }, { "DSA", EVP_PKEY_DSA }, { "EC", EVP_PKEY_EC } };

} // namespace

QList<QByteArray> PemStore::certs(const QString& pem)
{
    QList<QByteArray> certificates;
    for (const QByteArray& der : certificateParser().pemEntries(pem)) {
        if (!ossl::certificateFromDer(der)) {
            ERR_clear_error();
            throw VeError(QStringLiteral("Could not parse certificate"));
        }
        certificates.append(der);
    }
    return certificates;
}

// Returns unencrypted PKCS#8 DER whether or not a password was given. pemEntries() throws when
// there is no key, so first() has an element to return.
QByteArray PemStore::privateKey(const QString& pem, const std::optional<Password>& keyPassword)
{
    const QList<QByteArray> keys = privateKeyParser().pemEntries(pem);
    if (keys.size() > 1)
        throw VeError(QStringLiteral("Expected one private key, but found %1").arg(keys.size()));
    QByteArray pkcs8 = keys.first();
    if (keyPassword) {
        const auto* data = reinterpret_cast<const unsigned char*>(pkcs8.constData());
        ossl::SigPtr sig(d2i_X509_SIG(nullptr, &data, long(pkcs8.size())));
        if (!sig) {
            ERR_clear_error();
            throw VeError(QStringLiteral("The private key is not an encrypted PKCS#8 structure"));
        }
        const QByteArray pw = keyPassword->value().toUtf8();
        // The password is passed as UTF-8 bytes with an explicit length. A null result is reported
        // as a bad key, whatever the cause of the failure.
        ossl::P8InfoPtr info(PKCS8_decrypt(sig.get(), pw.constData(), int(pw.size())));
        if (!info) {
            ERR_clear_error();
            throw VeError(QStringLiteral("Given final block not properly padded. Such issues can arise if a bad key "
                                         "is used during decryption."));
        }
        pkcs8 = ossl::toDer<PKCS8_PRIV_KEY_INFO, i2d_PKCS8_PRIV_KEY_INFO>(info.get());
    }
    // Both paths meet here. An "ENCRYPTED PRIVATE KEY" block given without a password also matches
    // the parser, but it does not parse as plain PKCS#8, so info and key stay null and the loop
    // falls through to the error.
    const auto* data = reinterpret_cast<const unsigned char*>(pkcs8.constData());
    ossl::P8InfoPtr info(d2i_PKCS8_PRIV_KEY_INFO(nullptr, &data, long(pkcs8.size())));
    ossl::PkeyPtr key(info ? EVP_PKCS82PKEY(info.get()) : nullptr);
    ERR_clear_error();
    // The base id must equal one of the listed types; an Ed25519 key, for example, parses but is
    // refused.
    for (const KeyFactory& factory : KeyFactories) {
        if (key && EVP_PKEY_get_base_id(key.get()) == factory.type)
            return pkcs8;
    }
    // The nested error names the first factory, RSA, whichever kind of key was supplied.
    throw VeError(QStringLiteral("Private key could not be loaded"),
        std::make_exception_ptr(VeError(QStringLiteral("Invalid key for %1: not a PKCS#8 key of "
                                                       "that algorithm")
                                            .arg(QLatin1String(KeyFactories[0].name)))));
}

PemStore::PemStore(const QString& pem, Role role, const std::optional<Password>& keyPassword)
    : m_keyPassword(keyPassword)
{
    if (role == Role::KeyStore) {
        // Any failure, from parsing to storing, is wrapped in one error that carries the original
        // as its cause.
        try {
            const QByteArray key = privateKey(pem, keyPassword);
            const QList<QByteArray> chain = certs(pem);
            if (keyPassword)
                m_store.setKeyEntry(QStringLiteral("kafka"), key, keyPassword->value(), chain);
            else
                m_store.setKeyEntry(QStringLiteral("kafka"), key, QString(), chain);
        } catch (...) {
            throw VeError(QStringLiteral("Invalid PEM keystore configs"), std::current_exception());
        }
        return;
    }
    QList<QByteArray> certificates;
    try {
        certificates = certs(pem);
    } catch (const VeError&) {
        throw;
    } catch (...) {
        throw VeError(QStringLiteral("Invalid PEM keystore configs"), std::current_exception());
    }
    // Numbering makes the aliases distinct: two certificates become "kafka0" and "kafka1", in text
    // order.
    for (qsizetype i = 0; i < certificates.size(); ++i)
        m_store.setCertificateEntry(QStringLiteral("kafka%1").arg(i), certificates[i]);
}

// Both paths return a value, so the result is never nullopt.
std::optional<QString> PemStore::keyPassword() const
{
    if (m_keyPassword)
        return m_keyPassword->value();
    return QString(); // the in-memory key without a key password is protected by the empty one
}

} // namespace orvanta::common::security
