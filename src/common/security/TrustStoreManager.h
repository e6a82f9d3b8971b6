#pragma once

#include "common/security/KeyStore.h"
#include "common/security/SSLCertificate.h"
#include "common/security/X509TrustManager.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>
#include <optional>

namespace orvanta::common::security {

class CombinedTrustManager;
class StoreTrustManager;

// What a change of the trust store came to: done, or the reason it was not.
struct TrustStoreOutcome
{
    bool ok = true;
    QString error; // the reason, shown to the user; empty when ok

    static TrustStoreOutcome failure(QString reason) { return { false, std::move(reason) }; }
    explicit operator bool() const { return ok; }
};

// The application trust store file ("ve_truststore.jks", seeded from the
// built-in store) and the default trust of the process: the trust manager that
// TLS contexts without a trust store of their own use. Custom certificates are
// the entries whose alias ends with "[custom]". The store password is a
// setting whose default is DefaultTruststorePassword. No operation throws
// except getOrvantaTrustManager, configureTrustStore and findDefaultTrustManager;
// the changes (add, delete, clear, flush) also log a failure and return it.
class TrustStoreManager
{
public:
    static constexpr const char* DefaultTruststorePassword = "plumvoxe";
    static constexpr const char* SeedResource = ":/orvanta/common/ssl/ve_truststore.jks";
    // The fingerprints of what earlier seeds held and the current one does not.
    static constexpr const char* RetiredResource = ":/orvanta/common/ssl/retired.sha256";
    static constexpr const char* CustomSuffix = "[custom]";

    TrustStoreManager(const QString& truststorePath, bool acceptNonTrustedCerts,
        const QString& truststorePassword = QString::fromLatin1(DefaultTruststorePassword));

    // Loads the store of the file (the seed's content when there is no file
    // yet) for editing, leaving the file and the process's trust alone;
    // flush writes it. Fails (with the reason) when the file cannot be read.
    static std::unique_ptr<TrustStoreManager> openForEditing(const QString& truststorePath, QString* error = nullptr,
        const QString& truststorePassword = QString::fromLatin1(DefaultTruststorePassword));

    [[nodiscard]] TrustStoreOutcome addCertificate(const QString& alias, const QString& certificateFile);
    // The same with the certificate already read (PEM or DER).
    [[nodiscard]] TrustStoreOutcome addCertificateBytes(const QString& alias, const QByteArray& certificate);
    // Deleting an alias the store does not hold changes nothing and succeeds.
    [[nodiscard]] TrustStoreOutcome deleteCertificate(const QString& alias);
    bool certificateExists(const QString& alias) const;
    std::optional<QByteArray> getCertificate(const QString& alias) const;
    QStringList aliases() const;
    QList<SSLCertificate> getCustomCertificates() const;
    // Deletes every custom entry and writes the store.
    [[nodiscard]] TrustStoreOutcome clearCustomCertificates();
    // Writes the store to the file; a store that was never loaded leaves the
    // file alone and fails.
    [[nodiscard]] TrustStoreOutcome flush();

    static bool isCustomCertificate(const QString& alias);
    // The bytes of the built-in seed store.
    static QByteArray seedStore();

    // Makes the file from the seed when there is none, else brings a store
    // that came from an earlier seed in line with the current one (removing
    // the retired roots, adding the new ones, keeping every certificate the
    // seeds did not ship), then installs the default trust of the process.
    static void createTruststoreFileIfNotExist(const QString& truststorePath, bool acceptNonTrustedCerts,
        const QString& truststorePassword = QString::fromLatin1(DefaultTruststorePassword));
    static std::shared_ptr<const CombinedTrustManager> configureTrustStore(const QString& truststorePath,
        const QString& truststorePassword = QString::fromLatin1(DefaultTruststorePassword));
    static std::shared_ptr<const StoreTrustManager> getOrvantaTrustManager(const QString& truststorePath,
        const QString& truststorePassword = QString::fromLatin1(DefaultTruststorePassword));
    static std::shared_ptr<const StoreTrustManager> findDefaultTrustManager(const std::optional<KeyStore>& keyStore);
    static void setSystemTrustManager(std::shared_ptr<const X509TrustManager> trustManager);
    static std::shared_ptr<const X509TrustManager> getConfiguredDefaultTrustManager();

private:
    TrustStoreManager() = default;

    QString m_path;
    QString m_password;
    std::optional<KeyStore> m_store;
};

} // namespace orvanta::common::security
