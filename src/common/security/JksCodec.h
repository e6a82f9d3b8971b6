#pragma once

#include "common/security/KeyStore.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace orvanta::common::security {

// The JDK's "JKS" key-store file format (versions 1 and 2 read, 2 written):
// trusted-certificate and private-key entries, the SHA-1 integrity check over
// the password and the content, and the JDK's key protector for private keys.
class JksCodec
{
public:
    static constexpr quint32 Magic = 0xFEEDFEEDu;
    static constexpr const char* KeyProtectorOid = "1.3.6.1.4.1.42.2.17.1.1";

    static bool looksLikeJks(const QByteArray& bytes);
    static QList<KeyStore::Entry> read(const QByteArray& bytes, const std::optional<QString>& password);
    static QByteArray write(const QList<KeyStore::Entry>& entries, const QString& password);

    // The key protector: PKCS#8 DER in, EncryptedPrivateKeyInfo DER out.
    static QByteArray protectKey(const QByteArray& pkcs8Der, const QString& password);
    // Throws KeyStoreException(UnrecoverableKey) when the password is wrong.
    static QByteArray recoverKey(const QByteArray& encryptedData, const QString& password);

private:
    static QByteArray passwordBytes(const QString& password);
};

} // namespace orvanta::common::security
