#pragma once

#include "common/security/KeyStore.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace orvanta::common::security {

// PKCS#12 files through OpenSSL, with the entry model of the JDK: a private
// key bag and the certificates of its chain form a key entry (matched by the
// local key id, the rest of the chain by issuer), other certificates are
// trusted-certificate entries; names come from the friendly names.
class Pkcs12Codec
{
public:
    static constexpr const char* JdkTrustedUsageOid = "2.16.840.1.113894.746875.1.1";
    static constexpr const char* AnyExtendedKeyUsageOid = "2.5.29.37.0";

    // Secret-key entries are not modelled; their number goes to secretKeys when given.
    static QList<KeyStore::Entry> read(
        const QByteArray& bytes, const std::optional<QString>& password, int* secretKeys = nullptr);
    static QByteArray write(const QList<KeyStore::Entry>& entries, const QString& password);

    // PBES2 (PBKDF2 with HMAC-SHA-256, AES-256-CBC) EncryptedPrivateKeyInfo.
    static QByteArray protectKey(const QByteArray& pkcs8Der, const QString& password);
    static QByteArray recoverKey(const QByteArray& encryptedPrivateKeyInfo, const QString& password);
};

} // namespace orvanta::common::security
