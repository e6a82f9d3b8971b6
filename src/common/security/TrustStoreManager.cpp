/*
 * Keeps the application's trust store file and the trust manager that the whole process falls back
 * on. The static path makes or updates the file first, then loads it and installs a manager under
 * a mutex. An instance holds its own in-memory copy of the store: add and delete change only that
 * copy, and flush writes it to the file. Neither editing nor flushing replaces the installed
 * manager, which was built from the file as it stood then; createTruststoreFileIfNotExist has to
 * run again for that. Instance methods turn exceptions into a log line and a failed or empty
 * result.
 */
#include "common/security/TrustStoreManager.h"

#include "common/logging/Logger.h"
#include "common/security/CertificateException.h"
#include "common/security/CombinedTrustManager.h"
#include "common/security/KeyStoreException.h"
#include "common/security/StoreTrustManager.h"
#include "common/security/TrustAllX509TrustManager.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <mutex>
#include <stdexcept>

// Stays outside the namespace because Q_INIT_RESOURCE declares a function that must be resolved at
// global scope.
static void initSslResources()
{
    Q_INIT_RESOURCE(ssl);
}

namespace orvanta::common::security {

namespace {

// Guards defaultTrustManager, which is null until a manager is first installed.
std::mutex defaultMutex;
std::shared_ptr<const X509TrustManager> defaultTrustManager;

// A file or directory failure while making the trust store file.
struct PathError
{
    QString message;
};

// The common gate of the instance methods: a store that failed to load becomes an exception here,
// which their catch blocks turn into a failed or empty result.
const KeyStore& loaded(const std::optional<KeyStore>& store)
{
    if (!store)
        throw KeyStoreException(KeyStoreException::Kind::Entry, QStringLiteral("Uninitialized keystore"));
    return *store;
}

// Creates the file in one of two ways. Under the default password the seed is copied as it is,
// since it is already protected with that password; under another one it is decoded and saved
// again. A missing seed is a runtime_error, while a directory or copy failure is a PathError, so
// the caller can log them differently.
void copySeed(const QString& path, const QString& password)
{
    initSslResources();
    QFile seed(QString::fromLatin1(TrustStoreManager::SeedResource));
    if (!seed.exists())
        throw std::runtime_error("seed resource missing");
    const QFileInfo target(path);
    if (!target.absoluteDir().exists() && !QDir().mkpath(target.absolutePath()))
        throw PathError { QStringLiteral("cannot create %1").arg(target.absolutePath()) };
    log()->info("Copying truststore to {}", path);
    if (password == QLatin1String(TrustStoreManager::DefaultTruststorePassword)) {
        if (!seed.copy(path))
            throw PathError { QStringLiteral("cannot copy to %1: %2").arg(path, seed.errorString()) };
        // Qt resources are read-only and QFile::copy carries permissions over, so without this the
        // owner could not write later changes to the file.
        QFile::setPermissions(
            path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        return;
    }
    // a password of the user's choice: the seed's entries under that password
    if (!seed.open(QIODevice::ReadOnly))
        throw PathError { seed.errorString() };
    KeyStore store
        = KeyStore::fromBytes(seed.readAll(), QString::fromLatin1(TrustStoreManager::DefaultTruststorePassword));
    // QFile::copy refuses an existing target by itself; this branch has to look before it saves.
    if (QFileInfo::exists(path))
        throw PathError { QStringLiteral("%1 appeared meanwhile").arg(path) };
    store.save(path, password);
}

// Lower-case hex, which is why listedFingerprints lowers its entries too: the two are compared as
// plain bytes.
QByteArray fingerprintOf(const QByteArray& der)
{
    return QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex();
}

// The fingerprints of a resource of lines "fingerprint  alias" ('#' starts a comment).
QSet<QByteArray> listedFingerprints(const char* resource)
{
    initSslResources();
    QSet<QByteArray> fingerprints;
    QFile file(QString::fromLatin1(resource));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(std::string("resource missing: ") + resource);
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (!line.isEmpty() && !line.startsWith('#'))
            fingerprints.insert(line.left(line.indexOf(' ')).toLower());
    }
    return fingerprints;
}

// A store copied from the seed of an earlier build holds mostly certificates
// that some seed shipped: more than half of its entries beside the custom
// ones are roots of the current seed or retired ones. A store of the user's
// own making holds few or none.
bool cameFromSeed(const KeyStore& store, const QSet<QByteArray>& shipped)
{
    qsizetype others = 0;
    qsizetype seedRoots = 0;
    for (const KeyStore::Entry& entry : store.entries()) {
        // Custom entries are left out of both counts, so adding many of them cannot make a seeded
        // store look like the user's own.
        if (TrustStoreManager::isCustomCertificate(entry.alias))
            continue;
        ++others;
        if (!entry.isKey && shipped.contains(fingerprintOf(entry.certificate)))
            ++seedRoots;
    }
    // With 10 other entries, 6 shipped ones give 12 > 10 and the store counts as seeded; 5 give 10
    // > 10, which is false. A store with only custom entries, or none, never qualifies.
    return others > 0 && 2 * seedRoots > others;
}

// Brings a store that came from an earlier seed in line with the current one:
// the certificates an earlier seed shipped and the current one does not go,
// the current seed's missing roots are added, and every other entry stays
// (the user's own, added in the preferences or with another tool), each named
// in a warning. The file is written only when something changed. A file that
// cannot be read is left to the caller, which reports it; no failure here
// stops the caller.
void alignWithSeed(const QString& path, const QString& password)
{
    try {
        KeyStore store;
        // An unreadable store returns without a log line, because the caller loads the same file
        // next and reports the failure then.
        try {
            store = KeyStore::load(path, password);
        } catch (const std::exception&) {
            return;
        }
        const KeyStore seed = KeyStore::fromBytes(
            TrustStoreManager::seedStore(), QString::fromLatin1(TrustStoreManager::DefaultTruststorePassword));
        QSet<QByteArray> current;
        for (const KeyStore::Entry& root : seed.entries())
            current.insert(fingerprintOf(root.certificate));
        // A fingerprint on both lists counts as current. Without the subtraction such a root would
        // be deleted below and then added again on each run.
        const QSet<QByteArray> retired = listedFingerprints(TrustStoreManager::RetiredResource) - current;
        if (!cameFromSeed(store, current | retired))
            return;
        QStringList removed;
        QStringList foreign;
        // Fingerprints of the non-custom entries that stay. Custom entries are skipped before this
        // point, so a root the user also holds under a custom alias is still added under its seed
        // alias.
        QSet<QByteArray> held;
        // Walks a copy of the list, because deleteEntry changes the store's own entries during the
        // loop.
        for (const KeyStore::Entry& entry : QList<KeyStore::Entry>(store.entries())) {
            if (TrustStoreManager::isCustomCertificate(entry.alias))
                continue;
            const QByteArray fingerprint = fingerprintOf(entry.certificate);
            // Only certificate entries are removed; a key entry stays even if its certificate is
            // retired, and is reported as foreign.
            if (!entry.isKey && retired.contains(fingerprint)) {
                store.deleteEntry(entry.alias);
                removed << entry.alias;
                continue;
            }
            held.insert(fingerprint);
            if (entry.isKey || !current.contains(fingerprint))
                foreign << entry.alias;
        }
        int added = 0;
        for (const KeyStore::Entry& root : seed.entries()) {
            // a root held under another alias is not added twice; an alias
            // that holds the user's own certificate keeps it
            if (!held.contains(fingerprintOf(root.certificate)) && !store.containsAlias(root.alias)) {
                store.setCertificateEntry(root.alias, root.certificate);
                ++added;
            }
        }
        if (!foreign.isEmpty())
            log()->warn("Trust store {} holds certificates that are not roots of the seed; they stay trusted: {}", path,
                foreign.join(QStringLiteral(", ")));
        // Foreign entries alone are no reason to write; they have been logged and the file stays
        // as it is.
        if (removed.isEmpty() && added == 0)
            return;
        // A failed save throws past the success message below and ends as a warning, after which
        // the caller goes on with the file.
        store.save(path, password);
        log()->info("Trust store {} brought in line with the seed: {} roots added, {} retired entries removed ({})",
            path, added, removed.size(), removed.join(QStringLiteral(", ")));
    } catch (const std::exception& e) {
        log()->warn("Could not bring trust store {} in line with the seed ({})", path, e.what());
    }
}

} // namespace

// Gives empty bytes when the resource cannot be opened, so callers get no exception from here.
QByteArray TrustStoreManager::seedStore()
{
    initSslResources();
    QFile seed(QString::fromLatin1(SeedResource));
    return seed.open(QIODevice::ReadOnly) ? seed.readAll() : QByteArray();
}

bool TrustStoreManager::isCustomCertificate(const QString& alias)
{
    return alias.endsWith(QLatin1String(CustomSuffix), Qt::CaseSensitive);
}

// Creates or aligns the file before loading it, and as a side effect replaces the process's
// default trust. If the load fails the object still exists without a store, and its later
// operations report failure.
TrustStoreManager::TrustStoreManager(
    const QString& truststorePath, bool acceptNonTrustedCerts, const QString& truststorePassword)
    : m_path(truststorePath)
    , m_password(truststorePassword)
{
    createTruststoreFileIfNotExist(truststorePath, acceptNonTrustedCerts, truststorePassword);
    try {
        m_store = KeyStore::load(truststorePath, truststorePassword);
    } catch (const std::exception& e) {
        log()->warn(
            "Error while loading trust store from: {} ({})", QFileInfo(truststorePath).absoluteFilePath(), e.what());
    }
}

std::unique_ptr<TrustStoreManager> TrustStoreManager::openForEditing(
    const QString& truststorePath, QString* error, const QString& truststorePassword)
{
    // The default constructor is private, so make_unique cannot be used; it also skips the file
    // creation and trust installation of the public one.
    std::unique_ptr<TrustStoreManager> manager(new TrustStoreManager());
    manager->m_path = truststorePath;
    manager->m_password = truststorePassword;
    try {
        if (QFileInfo::exists(truststorePath)) {
            manager->m_store = KeyStore::load(truststorePath, truststorePassword);
        } else {
            const QByteArray seed = seedStore();
            KeyStore store = KeyStore::fromBytes(seed, QString::fromLatin1(DefaultTruststorePassword));
            manager->m_store = std::move(store);
        }
    } catch (const std::exception& e) {
        log()->warn(
            "Error while loading trust store from: {} ({})", QFileInfo(truststorePath).absoluteFilePath(), e.what());
        if (error)
            *error = QString::fromUtf8(e.what());
        // Dropping the manager here means a caller never receives one without a loaded store.
        return nullptr;
    }
    return manager;
}

TrustStoreOutcome TrustStoreManager::addCertificateBytes(const QString& alias, const QByteArray& certificate)
{
    try {
        // Parsing comes before the store is touched, so bytes that do not parse leave the entries
        // unchanged.
        const QByteArray der = SSLCertificate::parseCertificate(certificate);
        loaded(m_store);
        m_store->setCertificateEntry(alias, der);
        return {};
    } catch (const std::exception& e) {
        log()->warn("Error while adding a new certificate to the truststore: {} ({})", alias, e.what());
        return TrustStoreOutcome::failure(QString::fromUtf8(e.what()));
    }
}

// Reads the file and then follows the same steps as addCertificateBytes. An unreadable file
// becomes a CertificateException, so its reason reaches the outcome like any other.
TrustStoreOutcome TrustStoreManager::addCertificate(const QString& alias, const QString& certificateFile)
{
    try {
        QFile file(certificateFile);
        if (!file.open(QIODevice::ReadOnly))
            throw CertificateException(QStringLiteral("%1 (%2)").arg(certificateFile, file.errorString()));
        const QByteArray der = SSLCertificate::parseCertificate(file.readAll());
        loaded(m_store);
        m_store->setCertificateEntry(alias, der);
        return {};
    } catch (const std::exception& e) {
        log()->warn("Error while adding a new certificate to the truststore: {} ({})", alias, e.what());
        return TrustStoreOutcome::failure(QString::fromUtf8(e.what()));
    }
}

// Changes only the loaded copy; the file keeps the entry until flush.
TrustStoreOutcome TrustStoreManager::deleteCertificate(const QString& alias)
{
    try {
        loaded(m_store);
        m_store->deleteEntry(alias);
        return {};
    } catch (const std::exception& e) {
        log()->warn("Error while deleting certificate entry with alias: {} ({})", alias, e.what());
        return TrustStoreOutcome::failure(QString::fromUtf8(e.what()));
    }
}

// False can mean that the alias holds no certificate entry or that the check itself failed; only
// the log tells them apart.
bool TrustStoreManager::certificateExists(const QString& alias) const
{
    try {
        return loaded(m_store).isCertificateEntry(alias);
    } catch (const std::exception& e) {
        log()->warn("Error while checking certificate existence: {} ({})", alias, e.what());
        return false;
    }
}

std::optional<QByteArray> TrustStoreManager::getCertificate(const QString& alias) const
{
    try {
        return loaded(m_store).certificate(alias);
    } catch (const std::exception& e) {
        log()->warn("Error while getting certificate of alias: {} ({})", alias, e.what());
        return std::nullopt;
    }
}

QStringList TrustStoreManager::aliases() const
{
    try {
        return loaded(m_store).aliases();
    } catch (const std::exception& e) {
        log()->warn("Error while reading aliases ({})", e.what());
        return {};
    }
}

QList<SSLCertificate> TrustStoreManager::getCustomCertificates() const
{
    QList<SSLCertificate> certificates;
    for (const QString& alias : aliases()) {
        if (!isCustomCertificate(alias))
            continue;
        if (const std::optional<QByteArray> der = getCertificate(alias)) {
            // A certificate that yields no summary is left out of the list, though its entry stays
            // in the store.
            if (std::optional<SSLCertificate> summary = SSLCertificate::fromX509(*der))
                certificates.append(*summary);
        }
    }
    return certificates;
}

// The loop runs over the list that aliases() returned, so deleting does not disturb it. The first
// failed delete stops before flush: earlier deletions then exist only in memory. With no store
// loaded the list is empty and flush reports the failure.
TrustStoreOutcome TrustStoreManager::clearCustomCertificates()
{
    for (const QString& alias : aliases()) {
        if (isCustomCertificate(alias)) {
            if (TrustStoreOutcome deleted = deleteCertificate(alias); !deleted)
                return deleted;
        }
    }
    return flush();
}

TrustStoreOutcome TrustStoreManager::flush()
{
    try {
        loaded(m_store).save(m_path, m_password);
        return {};
    } catch (const std::exception& e) {
        log()->warn("Error while flushing trust store ({})", e.what());
        return TrustStoreOutcome::failure(QString::fromUtf8(e.what()));
    }
}

// Each step needs the one before: the file must exist and be aligned before configureTrustStore
// reads it. The combined manager is built even when all certificates are to be accepted, so a
// store that cannot be loaded leaves the previously installed manager in place in both cases.
void TrustStoreManager::createTruststoreFileIfNotExist(
    const QString& truststorePath, bool acceptNonTrustedCerts, const QString& truststorePassword)
{
    try {
        if (!QFileInfo::exists(truststorePath))
            copySeed(truststorePath, truststorePassword);
        else
            alignWithSeed(truststorePath, truststorePassword);
        std::shared_ptr<const CombinedTrustManager> combined = configureTrustStore(truststorePath, truststorePassword);
        if (acceptNonTrustedCerts)
            setSystemTrustManager(std::make_shared<TrustAllX509TrustManager>());
        else
            setSystemTrustManager(combined);
    } catch (const PathError& e) {
        log()->warn("Bad truststore path ({})", e.message);
    } catch (const KeyStoreException& e) {
        // File, password and format failures are logged as warnings about the path; other kinds
        // count as errors in configuring the trust.
        if (e.kind() == KeyStoreException::Kind::Io || e.kind() == KeyStoreException::Kind::Password
            || e.kind() == KeyStoreException::Kind::Format)
            log()->warn("Bad truststore path ({})", e.message());
        else
            log()->error("Error configuring trust store {} ({})", truststorePath, e.message());
    } catch (const std::runtime_error& e) {
        log()->warn("Bad resource path ({})", e.what());
    }
}

// Only builds the manager from the platform's trust and the file's anchors; installing it is left
// to the caller. A file that cannot be loaded throws from here.
std::shared_ptr<const CombinedTrustManager> TrustStoreManager::configureTrustStore(
    const QString& truststorePath, const QString& truststorePassword)
{
    log()->info("Configuring truststore and SSL contexts");
    std::shared_ptr<const StoreTrustManager> platform = findDefaultTrustManager(std::nullopt);
    std::shared_ptr<const StoreTrustManager> application = getOrvantaTrustManager(truststorePath, truststorePassword);
    return std::make_shared<CombinedTrustManager>(application, platform);
}

std::shared_ptr<const StoreTrustManager> TrustStoreManager::getOrvantaTrustManager(
    const QString& truststorePath, const QString& truststorePassword)
{
    return findDefaultTrustManager(KeyStore::load(truststorePath, truststorePassword));
}

// Without a key store the result has no anchors of its own and relies on the platform's
// certificates. With one it trusts that store's anchors alone, so even an empty key store does not
// fall back on the platform.
std::shared_ptr<const StoreTrustManager> TrustStoreManager::findDefaultTrustManager(
    const std::optional<KeyStore>& keyStore)
{
    if (keyStore)
        return std::make_shared<StoreTrustManager>(StoreTrustManager::anchorsOf(*keyStore), false);
    return std::make_shared<StoreTrustManager>(QList<QByteArray>(), true);
}

void TrustStoreManager::setSystemTrustManager(std::shared_ptr<const X509TrustManager> trustManager)
{
    std::lock_guard lock(defaultMutex);
    defaultTrustManager = std::move(trustManager);
}

// Returns a shared pointer copied under the lock, so a caller can go on using its manager after
// another thread installs a new one.
std::shared_ptr<const X509TrustManager> TrustStoreManager::getConfiguredDefaultTrustManager()
{
    std::lock_guard lock(defaultMutex);
    return defaultTrustManager;
}

} // namespace orvanta::common::security
