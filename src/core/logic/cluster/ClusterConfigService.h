#pragma once

#include "model/cluster/ClusterContext.h"
#include "model/cluster/ClustersConfig.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QRecursiveMutex>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <functional>
#include <memory>
#include <mutex>

namespace orvanta::common::io {
class FileLock;
} // namespace orvanta::common::io

namespace orvanta::preferences {
class KafkaPreferences;
class Keyring;
class OrvantaPreferences;
} // namespace orvanta::preferences

namespace orvanta::logic::cluster {

// The store of the user's cluster definitions: the file "clusters.yml"
// (pretty-printed JSON of a ClustersConfig) in the per-user configuration
// directory, or beside the executable in portable mode.
//
// - Every change rewrites the whole file atomically, keeping the previous
//   content as "clusters.yml.bak".
// - A file that cannot be read (I/O error, bytes that are not UTF-8,
//   malformed JSON, a field of the wrong kind, no cluster list) is never
//   overwritten: it is renamed to "clusters.yml.unreadable-<time>" and
//   reported, and the load gives an empty list. When it cannot be renamed,
//   changes are refused until the file is fixed.
// - The older form (a bare JSON array of clusters) is converted on first
//   read; the backup keeps the old content.
// - A change holds the file's lock ("clusters.yml.lock") between
//   processes from reading the file to replacing it, so two instances
//   saving at once both keep each other's clusters.
// - Secrets (JAAS text, passwords, basic-authentication text) are kept in
//   the OS keyring, one entry per cluster, and left out of the file. New
//   secrets go to the other of two entries of the cluster before the file
//   that names it replaces the old one, and the old entry is removed after,
//   so the file on disk always names an entry with its own secrets. An
//   entry is bound to the bootstrap servers, security type and registry
//   address it was saved with: a definition that names others gets no
//   secrets (reported), until a save binds new ones. An entry of an earlier
//   build, without a binding, is bound to the definition at its first load.
//   In portable mode, and when the keyring cannot store them (reported),
//   secrets stay in the file; secrets found in clear in a file are used and
//   move to the keyring at the next save.
// - The file and its backup are owner-only.
class ClusterConfigService
{
public:
    enum class Operation { SAVE, DELETE };

    // Builds the Schema Registry client of a cluster (none when the cluster
    // does not use one); may throw.
    using SchemaRegistryClientFactory
        = std::function<std::shared_ptr<pt::sr::api::KafkaSrClientApi>(const model::cluster::ClusterContext&)>;
    // Told about a problem the user should know of (a file kept aside,
    // passwords the keyring could not give).
    using ProblemReporter = std::function<void(const QString& problem)>;
    // Told about a state worth knowing that needs nothing from the user (no
    // keyring on this system); at most once per run.
    using NoticeReporter = std::function<void(const QString& notice)>;

    static inline const QString kFileName = QStringLiteral("clusters.yml");
    // How long a change waits for another instance's save.
    static constexpr int kLockWaitMs = 15000;
    static inline const QString kKeyringService = QStringLiteral("com.velmorin.orvanta");

    // version: the running application's version, written into every file.
    ClusterConfigService(QString version, QString binaryDirectory, QString configDirectory,
        preferences::KafkaPreferences* kafkaPreferences, std::shared_ptr<preferences::Keyring> keyring);

    // The service over the directories, Kafka preferences and keyring of
    // the preferences store.
    static std::unique_ptr<ClusterConfigService> forPreferences(
        preferences::OrvantaPreferences& preferences, const QString& version);

    void setSchemaRegistryClientFactory(SchemaRegistryClientFactory factory) { m_clientFactory = std::move(factory); }
    // The reporters are called on the thread that met the problem. Setting
    // one (to none, say) waits for a call of the one it replaces to end.
    void setProblemReporter(ProblemReporter reporter);
    void setNoticeReporter(NoticeReporter reporter);

    QString getConfigFilePath(bool portable) const;

    // The stored clusters with their run-time parts attached; an empty list
    // when there is no file or it cannot be read (see above).
    QList<model::cluster::ClusterContext> getSavedClusterConfigs(bool portable);

    // Saves (replacing every entry with the same identity, else appending)
    // or deletes one cluster and rewrites the file; returns what was
    // written. Throws common::exception::VeFxException when it cannot.
    model::cluster::ClustersConfig updateConfigFileWithClusterContext(
        bool portable, const model::cluster::ClusterContext& context, Operation operation);

    // Imports the clusters of a seed file (the form of the definitions file,
    // secrets in clear) when the user has no cluster definitions yet: no
    // definitions file, or one that holds no cluster. Definitions that exist,
    // and a file that cannot be read, are never touched. Returns how many
    // clusters were imported; throws when the seed file cannot be read or
    // the definitions cannot be saved.
    int seedIfEmpty(bool portable, const QString& seedPath);

    // The environment variable naming the seed file the application imports
    // at start.
    static inline const char* const kSeedVariable = "ORVANTA_SEED_CLUSTERS";

    // The service's lock; the save and delete actions hold it around a call.
    QRecursiveMutex& mutex() { return m_mutex; }

    // Removes a user name and password ("user:password@") from each address
    // of a registry's comma-separated addresses and gives the first found, as
    // "user:password"; nothing when the addresses hold none.
    static std::optional<QString> takeRegistryCredentials(QString& urls);
    // The registry address of a definition never holds credentials: they move
    // to its basic-authentication text, unless that is set already.
    static void separateRegistryCredentials(model::cluster::ClusterContext& context);

    // The JSON text of a document as the file holds it.
    static QString toFileText(const model::support::Json& json);

private:
    struct Loaded
    {
        QList<model::cluster::ClusterContext> clusters;
        // The file existed but could not be read.
        bool unreadable = false;
    };

    // Keyring work of one save: entries written before the file is replaced,
    // and what follows once it is (or is undone when it is not).
    struct KeyringChanges
    {
        QStringList written;
        QStringList removeAfterSave;
        QHash<QString, QString> texts;
        QHash<QString, int> slots;
        QSet<QString> forgotten;
    };

    Loaded load(bool portable);
    model::cluster::ClustersConfig saveFile(const QList<model::cluster::ClusterContext>& clusters, bool portable);
    void writeLocked(const QString& path, const QString& text);
    QString runMigrations(const QByteArray& text, const QString& path, bool portable);
    void attachRuntimeParts(QList<model::cluster::ClusterContext>& clusters);
    void keepAside(const QString& path, const QString& reason);
    model::support::Json toStoredJson(
        const QList<model::cluster::ClusterContext>& clusters, bool portable, KeyringChanges& changes);
    void removeFromKeyring(const QStringList& accounts);
    void forgetSecretsInBackup(const QString& path, const QString& id);
    QList<model::cluster::ClusterContext> fromStoredJson(
        const model::support::Json& clusters, const QString& path, bool portable);
    static model::cluster::ClusterContext contextFromStored(const model::support::Json& stored, const QString& path);
    void report(const QString& problem);
    // Keyring problems reach the user once per run: no keyring (none, one
    // that refuses or does not answer) as one notice in all, any other
    // problem once per text.
    void reportKeyringProblem(const std::exception& error, const QString& problem, bool portable);

    QString m_version;
    QString m_binaryDirectory;
    QString m_configDirectory;
    preferences::KafkaPreferences* m_kafkaPreferences;
    std::shared_ptr<preferences::Keyring> m_keyring;
    SchemaRegistryClientFactory m_clientFactory;
    // Held while a reporter is set or called.
    std::mutex m_reporterLock;
    ProblemReporter m_reporter;
    NoticeReporter m_noticeReporter;
    QRecursiveMutex m_mutex;
    // Files that could not be read nor be kept aside: no change may write them.
    QSet<QString> m_blockedFiles;
    // Clusters whose keyring entry could not be read in this run: their
    // entry is kept and still referenced by the file.
    QSet<QString> m_unresolvedSecrets;
    // The secrets text last read from or written to the keyring per cluster,
    // and which of its two entries the file names.
    QHash<QString, QString> m_keyringTexts;
    QHash<QString, int> m_keyringSlots;
    bool m_noKeyringNoticed = false;
    QSet<QString> m_reportedProblems;
    // The file's lock while a change holds it.
    common::io::FileLock* m_heldLock = nullptr;
};

} // namespace orvanta::logic::cluster
