/*
 * Builds a TLS client context from optional key store and trust store settings. The constructor
 * turns the settings into stores, and createSslContext then extracts the client key, its
 * certificates and the trust managers into members. applyTo installs those members on a context;
 * being separate and const, it can equip further contexts with the same material. Any failure on
 * the way leaves the constructor as a VeError that carries the cause.
 */
#include "common/security/SslFactory.h"

#include "common/exception/VeError.h"
#include "common/logging/Logger.h"
#include "common/security/FileBasedPemStore.h"
#include "common/security/FileBasedStore.h"
#include "common/security/KeyStoreException.h"
#include "common/security/StoreTrustManager.h"
#include "common/security/TrustStoreManager.h"

namespace orvanta::common::security {

using exception::VeError;

// Blank text counts as no password, so "   " gives nullopt. Otherwise the text is kept untrimmed,
// since leading or trailing spaces may belong to the password.
std::optional<Password> SslFactory::passwordOf(const std::optional<QString>& text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return Password(*text);
}

// With nothing configured, both stores are null: the context gets no client certificate and uses
// the default trust manager.
SslFactory::SslFactory()
    : SslFactory(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt)
{ }

SslFactory::SslFactory(const std::optional<QString>& keystoreType, const std::optional<QString>& keystorePath,
    const std::optional<QString>& keystorePassword, const std::optional<QString>& keyPassword,
    const std::optional<QString>& truststoreType, const std::optional<QString>& truststorePath,
    const std::optional<QString>& truststorePassword)
{
    // Both stores must exist before createSslContext runs, because it reads m_keystore and
    // m_truststore and treats null as not configured.
    try {
        const std::optional<Password> storePassword = passwordOf(keystorePassword);
        const std::optional<Password> privateKeyPassword = passwordOf(keyPassword);
        m_keystore = createKeystore(
            keystoreType.value_or(QStringLiteral("JKS")), keystorePath, storePassword, privateKeyPassword);
        const std::optional<Password> trustPassword = passwordOf(truststorePassword);
        m_truststore = createTruststore(truststoreType.value_or(QStringLiteral("JKS")), truststorePath, trustPassword);
        createSslContext();
    } catch (...) {
        // Configuration errors thrown below are wrapped as well, so their specific text is found
        // in the cause, not in the outer message.
        throw VeError(QStringLiteral("Error initializing the ssl context"), std::current_exception());
    }
}

// Returns null when no key store is configured and rejects contradictory settings. The type
// comparison is case-sensitive; anything but "PEM" goes to FileBasedStore together with its type.
std::unique_ptr<SecurityStore> SslFactory::createKeystore(const QString& type, const std::optional<QString>& path,
    const std::optional<Password>& password, const std::optional<Password>& keyPassword)
{
    if (type == QLatin1String("PEM") && path) {
        if (password)
            throw VeError(QStringLiteral(
                "SSL key store password cannot be specified with PEM format, only key password may be specified"));
        return std::make_unique<FileBasedPemStore>(*path, keyPassword, true);
    }
    if (!path || path->isEmpty()) {
        // Only an absent path conflicts with a password. An empty path means not configured, and
        // the password is then ignored.
        if (!path && password)
            throw VeError(QStringLiteral("SSL key store is not specified, but key store password is specified."));
        return nullptr;
    }
    if (!password)
        throw VeError(QStringLiteral("SSL key store is specified, but key store password is not specified."));
    return std::make_unique<FileBasedStore>(type, *path, password, keyPassword, true);
}

// Differs from createKeystore in that a store other than PEM may come without a password, which is
// handed on as absent.
std::unique_ptr<SecurityStore> SslFactory::createTruststore(
    const QString& type, const std::optional<QString>& path, const std::optional<Password>& password)
{
    if (type == QLatin1String("PEM") && path && !path->isEmpty()) {
        if (password)
            throw VeError(QStringLiteral("SSL trust store password cannot be specified for PEM format."));
        return std::make_unique<FileBasedPemStore>(*path, std::nullopt, false);
    }
    if (!path) {
        if (password)
            throw VeError(QStringLiteral("SSL trust store is not specified, but trust store password is specified."));
        return nullptr;
    }
    if (path->isEmpty())
        return nullptr;
    return std::make_unique<FileBasedStore>(type, *path, password, std::nullopt, false);
}

void SslFactory::createSslContext()
{
    // The client method negotiates the protocol version; the lower bound is set in applyTo.
    m_context.reset(SSL_CTX_new(TLS_client_method()));
    if (!m_context)
        throw VeError(QStringLiteral("No TLS context: %1").arg(ossl::takeErrors()));

    // Key managers: every key entry must open with the key password; the first one is offered.
    if (m_keystore) {
        const KeyStore& store = m_keystore->get();
        const QString password = m_keystore->keyPassword().value_or(QString());
        std::optional<QString> chosen;
        for (const KeyStore::Entry& entry : store.entries()) {
            if (!entry.isKey)
                continue;
            // Done for every key entry, before the check for an earlier choice, so one key that
            // the password cannot open fails the whole setup even when it would not be offered.
            const QByteArray pkcs8 = store.privateKey(entry.alias, password);
            if (chosen)
                continue;
            chosen = entry.alias;
            const auto* data = reinterpret_cast<const unsigned char*>(pkcs8.constData());
            ossl::P8InfoPtr info(d2i_PKCS8_PRIV_KEY_INFO(nullptr, &data, long(pkcs8.size())));
            // A failed parse and a failed conversion both end as a null m_key, so one check covers
            // the two.
            m_key.reset(info ? EVP_PKCS82PKEY(info.get()) : nullptr);
            if (!m_key)
                throw VeError(QStringLiteral("Private key of %1 could not be loaded").arg(entry.alias));
            m_chain.reset(sk_X509_new_null());
            for (qsizetype i = 0; i < entry.chain.size(); ++i) {
                ossl::X509Ptr certificate = ossl::certificateFromDer(entry.chain[i]);
                if (!certificate)
                    throw VeError(QStringLiteral("Could not parse certificate"));
                // The first certificate of the chain is the client's own and is kept apart; the
                // rest are its issuers. A chain of three gives m_certificate and two items in
                // m_chain. release() passes ownership on, so neither is freed at the end of the
                // round.
                if (i == 0)
                    m_certificate.reset(certificate.release());
                else
                    sk_X509_push(m_chain.get(), certificate.release());
            }
            if (!m_certificate)
                throw VeError(QStringLiteral("Key entry %1 has no certificate").arg(entry.alias));
            // Catches a mismatched pair here, where the entry can still be named. The queue is
            // cleared because the exception carries its own text.
            if (X509_check_private_key(m_certificate.get(), m_key.get()) != 1) {
                ERR_clear_error();
                throw VeError(QStringLiteral("The private key of %1 does not match its certificate").arg(entry.alias));
            }
            // Taken from the chosen entry in the same step, so the PEM forms and the OpenSSL
            // objects describe the same key.
            m_chainPem = store.certificateChainPem(entry.alias);
            m_keyPem = KeyStore::privateKeyToPem(pkcs8, std::nullopt);
        }
    }

    if (m_truststore) {
        m_trustManagers
            = { std::make_shared<StoreTrustManager>(StoreTrustManager::anchorsOf(m_truststore->get()), false) };
    } else {
        log()->warn("No configured truststore, defaulting to TrustStoreManager.getConfiguredDefaultTrustManager()");
        m_trustManagers = { TrustStoreManager::getConfiguredDefaultTrustManager() };
    }
    // Comes last, since it reads the key, the chain and the trust managers set above.
    applyTo(m_context.get());
    log()->debug("Created SSL context with keystore {}, truststore {}, provider {}.",
        m_keystore ? m_keystore->toString() : QStringLiteral("null"),
        m_truststore ? m_truststore->toString() : QStringLiteral("null"), OpenSSL_version(OPENSSL_VERSION));
}

void SslFactory::applyTo(SSL_CTX* context) const
{
    // "TLSv1.3" with TLS 1.2 peers still accepted.
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    // m_key is set only together with a matching m_certificate, so testing the key is enough.
    if (m_key) {
        if (SSL_CTX_use_certificate(context, m_certificate.get()) != 1
            || SSL_CTX_use_PrivateKey(context, m_key.get()) != 1)
            throw VeError(QStringLiteral("Cannot use the client certificate: %1").arg(ossl::takeErrors()));
        // The add1 call takes a reference of its own, so m_chain keeps its certificates and can be
        // applied to another context later.
        for (int i = 0; i < sk_X509_num(m_chain.get()); ++i)
            SSL_CTX_add1_chain_cert(context, sk_X509_value(m_chain.get(), i));
    }
    // value(0) yields a null pointer for an empty list instead of failing, which leads to the
    // fallback below. Only the first manager is applied.
    const std::shared_ptr<const X509TrustManager>& trust = m_trustManagers.value(0);
    if (trust) {
        trust->configure(context);
    } else {
        // no trust manager at all: the platform's trusted certificates
        StoreTrustManager({}, true).configure(context);
    }
}

} // namespace orvanta::common::security
