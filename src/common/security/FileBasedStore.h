#pragma once

#include "common/security/Password.h"
#include "common/security/SecurityStore.h"

#include <memory>
#include <optional>

namespace orvanta::common::security {

// A key or trust store read once from a file of a key-store type ("JKS",
// "PKCS12": each reads files of either format). Throws VeError
// "Failed to load SSL keystore <path> of type <type>" with the cause.
class FileBasedStore : public SecurityStore
{
public:
    FileBasedStore(const QString& type, const QString& path, const std::optional<Password>& password,
        const std::optional<Password>& keyPassword, bool isKeyStore);

    const KeyStore& get() const override { return *m_store; }
    // The key password when set, else the store password, else none.
    std::optional<QString> keyPassword() const override;
    // "SecurityStore(path=..., modificationTime=...)".
    QString toString() const override;

    const QString& path() const { return m_path; }
    const QString& type() const { return m_type; }
    std::optional<qint64> fileLastModifiedMs() const { return m_fileLastModifiedMs; }

protected:
    struct PemTag
    {
    };
    // For the PEM subclass: keeps the members, loading is left to it.
    FileBasedStore(PemTag, const QString& type, const QString& path, const std::optional<Password>& keyPassword);
    void setStore(KeyStore store) { m_store = std::make_shared<KeyStore>(std::move(store)); }

private:
    static std::optional<qint64> lastModifiedMs(const QString& path);

    QString m_path;
    std::optional<Password> m_keyPassword;
    QString m_type;
    std::optional<Password> m_password;
    std::optional<qint64> m_fileLastModifiedMs;
    std::shared_ptr<KeyStore> m_store;
};

} // namespace orvanta::common::security
