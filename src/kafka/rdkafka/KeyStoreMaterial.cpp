/*
 * Opens a key or trust store through the common KeyStore class and copies out its certificates and
 * private key as PEM. Both loaders go through open(), and the errors they catch or find themselves
 * leave through fail() as a KafkaException that names the path.
 */
#include "kafka/rdkafka/KeyStoreMaterial.h"

#include "common/security/KeyStore.h"
#include "common/security/KeyStoreException.h"
#include "kafka/rdkafka/KafkaException.h"

#include <optional>

namespace orvanta::kafka::rdkafka {

namespace {

using common::security::KeyStore;

[[noreturn]] void fail(const QString& path, const QString& reason)
{
    throw KafkaException(RD_KAFKA_RESP_ERR__SSL, QStringLiteral("Cannot read the key store %1: %2").arg(path, reason));
}

KeyStore open(const QString& path, const QString& password)
{
    try {
        // An empty password is passed on as no password at all, not as a password of length zero.
        return KeyStore::load(path, password.isEmpty() ? std::nullopt : std::optional<QString>(password));
    } catch (const std::exception& failure) {
        fail(path, QString::fromUtf8(failure.what()));
    }
}

} // namespace

KeyStoreMaterial KeyStoreMaterial::loadTrustStore(const QString& path, const QString& storePassword)
{
    const KeyStore store = open(path, storePassword);
    KeyStoreMaterial material;
    try {
        material.certificatesPem = store.trustedCertificatesPem();
    } catch (const std::exception& failure) {
        fail(path, QString::fromUtf8(failure.what()));
    }
    // Checked outside the try block: fail() throws a std::exception too, and the handler above
    // would catch it and put the "Cannot read" prefix on twice.
    if (material.certificatesPem.isEmpty())
        fail(path, QStringLiteral("the store holds no certificate"));
    return material;
}

KeyStoreMaterial KeyStoreMaterial::loadKeyStore(
    const QString& path, const QString& storePassword, const QString& keyPassword)
{
    const KeyStore store = open(path, storePassword);
    // Only the first key entry is used; further keys in the same store are ignored.
    const std::optional<QString> alias = store.firstKeyAlias();
    if (!alias)
        fail(path, QStringLiteral("the store holds no private key"));
    KeyStoreMaterial material;
    try {
        material.certificatesPem = store.certificateChainPem(*alias);
        // With store password "a" and no key password, "a" opens the key; with key password "b",
        // only "b" is tried.
        material.privateKeyPem = store.privateKeyPem(*alias, keyPassword.isEmpty() ? storePassword : keyPassword);
    } catch (const std::exception& failure) {
        fail(path, QString::fromUtf8(failure.what()));
    }
    return material;
}

} // namespace orvanta::kafka::rdkafka
