#pragma once

#include "common/security/Password.h"
#include "common/security/SecurityStore.h"

#include <optional>

namespace orvanta::common::security {

// An in-memory store made from PEM text: for a key store one key entry
// "kafka" with the private key and its chain; for a trust store one trusted
// entry per certificate, "kafka0", "kafka1", ... Throws VeError
// ("Invalid PEM keystore configs" with the cause).
class PemStore : public SecurityStore
{
public:
    enum class Role { KeyStore, TrustStore };

    PemStore(const QString& pem, Role role, const std::optional<Password>& keyPassword);

    const KeyStore& get() const override { return m_store; }
    std::optional<QString> keyPassword() const override;
    QString toString() const override { return QStringLiteral("PemStore"); }

    // The certificates of the text (DER), in order.
    static QList<QByteArray> certs(const QString& pem);
    // The one private key of the text as PKCS#8 DER, decrypted with the key
    // password when one is given.
    static QByteArray privateKey(const QString& pem, const std::optional<Password>& keyPassword);

private:
    KeyStore m_store;
    std::optional<Password> m_keyPassword;
};

} // namespace orvanta::common::security
