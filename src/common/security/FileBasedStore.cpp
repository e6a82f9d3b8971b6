/*
 * Loads a JKS or PKCS12 file once, at construction, and keeps the store together with its
 * passwords and the file's modification time. A load failure throws from the constructor, so get()
 * may dereference m_store without a test. The tagged constructor is the exception: its subclass
 * must call setStore() before get() is used.
 */
#include "common/security/FileBasedStore.h"

#include "common/exception/VeError.h"
#include "common/logging/Logger.h"
#include "common/security/KeyStoreException.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>

namespace orvanta::common::security {

using exception::VeError;

FileBasedStore::FileBasedStore(const QString& type, const QString& path, const std::optional<Password>& password,
    const std::optional<Password>& keyPassword, bool)
    : m_path(path)
    , m_keyPassword(keyPassword)
    , m_type(type)
    , m_password(password)
    , m_fileLastModifiedMs(lastModifiedMs(path))
{
    try {
        const QString upper = type.toUpper();
        // The comparison ignores case, so "jks" passes. The type is only checked here and is not
        // handed to KeyStore::load().
        if (upper != QLatin1String("JKS") && upper != QLatin1String("PKCS12"))
            throw KeyStoreException(KeyStoreException::Kind::Format, QStringLiteral("%1 not found").arg(type));
        std::optional<QString> storePassword;
        if (password)
            storePassword = password->value();
        setStore(KeyStore::load(path, storePassword));
    } catch (...) {
        throw VeError(
            QStringLiteral("Failed to load SSL keystore %1 of type %2").arg(path, type), std::current_exception());
    }
}

// m_password stays empty here, so keyPassword() can return only the key password or none.
FileBasedStore::FileBasedStore(
    PemTag, const QString& type, const QString& path, const std::optional<Password>& keyPassword)
    : m_path(path)
    , m_keyPassword(keyPassword)
    , m_type(type)
    , m_fileLastModifiedMs(lastModifiedMs(path))
{ }

std::optional<qint64> FileBasedStore::lastModifiedMs(const QString& path)
{
    const QFileInfo info(path);
    // A missing file is logged but does not throw here; the load that follows is left to report
    // the failure.
    if (!info.exists()) {
        logging::logger("FileBasedStore")->error("Modification time of key store could not be obtained: {}", path);
        return std::nullopt;
    }
    return info.lastModified().toMSecsSinceEpoch();
}

std::optional<QString> FileBasedStore::keyPassword() const
{
    if (m_keyPassword)
        return m_keyPassword->value();
    if (m_password)
        return m_password->value();
    return std::nullopt;
}

QString FileBasedStore::toString() const
{
    QString time = QStringLiteral("null");
    if (m_fileLastModifiedMs) {
        // The C locale keeps day and month names in English whatever the system's language; the
        // time is shown in the local time zone.
        time = QLocale::c().toString(
            QDateTime::fromMSecsSinceEpoch(*m_fileLastModifiedMs), QStringLiteral("ddd MMM dd HH:mm:ss t yyyy"));
    }
    // Both values go into one arg() call, so a "%2" inside the path is not taken for a
    // placeholder.
    return QStringLiteral("SecurityStore(path=%1, modificationTime=%2)").arg(m_path, time);
}

} // namespace orvanta::common::security
