/*
 * Reads a PEM file as UTF-8 text, lets PemStore parse it for the chosen role and hands the result
 * to the base class. The tagged base constructor loads nothing, so get() has a store only because
 * this constructor either calls setStore() or throws.
 */
#include "common/security/FileBasedPemStore.h"

#include "common/exception/VeError.h"
#include "common/security/PemStore.h"

#include <QtCore/QFile>

namespace orvanta::common::security {

FileBasedPemStore::FileBasedPemStore(const QString& path, const std::optional<Password>& keyPassword, bool isKeyStore)
    : FileBasedStore(PemTag {}, QStringLiteral("PEM"), path, keyPassword)
{
    try {
        QFile file(path);
        // This error is thrown inside the try block on purpose: it becomes the cause of the
        // general load error below.
        if (!file.open(QIODevice::ReadOnly))
            throw exception::VeError(QStringLiteral("%1 (%2)").arg(path, file.errorString()));
        const QString text = QString::fromUtf8(file.readAll());
        const PemStore pem(text, isKeyStore ? PemStore::Role::KeyStore : PemStore::Role::TrustStore, keyPassword);
        setStore(pem.get());
    } catch (...) {
        throw exception::VeError(
            QStringLiteral("Failed to load PEM SSL keystore %1").arg(path), std::current_exception());
    }
}

} // namespace orvanta::common::security
