#pragma once

#include "common/localization/Language.h"
#include "preferences/PreferencesEnvironment.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QMutex>
#include <QtCore/QRecursiveMutex>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <functional>
#include <memory>
#include <optional>

class QSettings;

namespace orvanta::common::preferences {
class ExternalApplicationsPreferences;
class FilePreferences;
class ProxyPreferences;
class SSLPreferences;
} // namespace orvanta::common::preferences

namespace orvanta::preferences {

using common::preferences::ExternalApplicationsPreferences;
using common::preferences::FilePreferences;
using common::preferences::ProxyPreferences;
using common::preferences::SSLPreferences;

class FileHistory;
class GuiPreferences;
class InternalPreferences;
class KafkaPreferences;
class PreferenceGroups;
class SidePanePreferences;
class WorkspacePreferences;
enum class SidePaneType;

// The application's one settings store: a typed layer over one per-user node
// of settings (QSettings), with a table of defaults, list encoding, XML
// export and import, portable mode and the preference groups.
//
// Values are kept as text. Writes are checked against the node's limits
// (keys up to 80 characters, values up to 8192, no NUL character) and refused
// with std::invalid_argument before anything is stored.
class OrvantaPreferences
{
public:
    static constexpr QChar kListDelimiter = u';';
    static constexpr QChar kEscape = u'\\';
    static constexpr qsizetype kMaxKeyLength = 80;
    static constexpr qsizetype kMaxValueLength = 8192;

    static inline const QString kNodePath = QStringLiteral("/com/velmorin/orvanta");
    static inline const QString kPrefsXmlName = QStringLiteral("orvanta.xml");
    // Keyring entry of the proxy password.
    static inline const QString kKeyringService = QStringLiteral("com.velmorin.orvanta");
    static inline const QString kKeyringProxyAccount = QStringLiteral("proxy");

    // The keys the program reads.
    static inline const QString RECENT_DATABASES = QStringLiteral("recentDatabases");
    static inline const QString KAFKA_REQUEST_TIMEOUT = QStringLiteral("kafkaRequestTimeout");
    static inline const QString KAFKA_API_TIMEOUT = QStringLiteral("kafkaApiTimeout");
    static inline const QString KAFKA_POLL_TIMEOUT_MS = QStringLiteral("kafkaPollTimeoutMs");
    static inline const QString KAFKA_MAX_PAGE_SIZE = QStringLiteral("kafkaMaxPageSize");
    static inline const QString KAFKA_DEFAULT_PAGE_SIZE = QStringLiteral("kafkaDefaultPageSize");
    static inline const QString SCHEMA_REG_CONNECT_TIMEOUT = QStringLiteral("schemaRegConnectTimeout");
    static inline const QString SCHEMA_REG_READ_TIMEOUT = QStringLiteral("schemaRegReadTimeout");
    static inline const QString USE_PROXY = QStringLiteral("useProxy");
    static inline const QString PROXY_HOSTNAME = QStringLiteral("proxyHostname");
    static inline const QString PROXY_PORT = QStringLiteral("proxyPort");
    static inline const QString USE_PROXY_AUTHENTICATION = QStringLiteral("useProxyAuthentication");
    static inline const QString PROXY_USERNAME = QStringLiteral("proxyUsername");
    static inline const QString PROXY_PASSWORD = QStringLiteral("proxyPassword");
    static inline const QString PERSIST_PASSWORD = QStringLiteral("persistPassword");
    static inline const QString TRUSTSTORE_PATH = QStringLiteral("truststorePath");
    static inline const QString ACCEPT_NON_TRUSTED_CERTS = QStringLiteral("acceptNonTrustedCerts");
    static inline const QString MAIN_WINDOW_POS_X = QStringLiteral("mainWindowPosX");
    static inline const QString MAIN_WINDOW_POS_Y = QStringLiteral("mainWindowPosY");
    static inline const QString MAIN_WINDOW_SIZE_X = QStringLiteral("mainWindowSizeX");
    static inline const QString MAIN_WINDOW_SIZE_Y = QStringLiteral("mainWindowSizeY");
    static inline const QString WINDOW_MAXIMISED = QStringLiteral("windowMaximised");
    static inline const QString WINDOW_FULLSCREEN = QStringLiteral("windowFullscreen");
    static inline const QString LANGUAGE = QStringLiteral("language");
    static inline const QString SIDE_PANE_COMPONENT_NAMES = QStringLiteral("sidePaneComponentNames");
    static inline const QString SIDE_PANE_COMPONENT_PREFERRED_POSITIONS
        = QStringLiteral("sidePaneComponentPreferredPositions");
    static inline const QString WORKING_DIRECTORY = QStringLiteral("workingDirectory");
    static inline const QString LAST_FILE_WORKING_DIRECTORY = QStringLiteral("lastFileWorkingDirectory");
    static inline const QString PREFS_EXPORT_PATH = QStringLiteral("prefsExportPath");
    static inline const QString OPEN_LAST_EDITED = QStringLiteral("openLastEdited");
    static inline const QString LAST_EDITED = QStringLiteral("lastEdited");
    static inline const QString LAST_FOCUSED = QStringLiteral("lastFocused");
    static inline const QString DEFAULT_OWNER = QStringLiteral("defaultOwner");
    static inline const QString MEMORY_STICK_MODE = QStringLiteral("memoryStickMode");
    static inline const QString SHOW_ADVANCED_HINTS = QStringLiteral("showAdvancedHints");
    static inline const QString CITE_COMMAND = QStringLiteral("citeCommand");
    static inline const QString SIDE_PANE_WIDTH = QStringLiteral("sidePaneWidthFX");
    static inline const QString MAIN_FONT_SIZE = QStringLiteral("mainFontSize");
    static inline const QString OVERRIDE_DEFAULT_FONT_SIZE = QStringLiteral("overrideDefaultFontSize");
    static inline const QString EMAIL_SUBJECT = QStringLiteral("emailSubject");
    static inline const QString OPEN_FOLDERS_OF_ATTACHED_FILES = QStringLiteral("openFoldersOfAttachedFiles");
    static inline const QString GROUP_SIDEPANE_VISIBLE = QStringLiteral("groupSidepaneVisible");
    static inline const QString KAFKA_CLUSTERS_SIDEPANE_VISIBLE = QStringLiteral("kafkaClustersSidepaneVisible");
    static inline const QString IMPORT_FILE_NAME_PATTERN = QStringLiteral("importFileNamePattern");
    static inline const QString IMPORT_FILE_DIR_PATTERN = QStringLiteral("importFileDirPattern");
    static inline const QString USE_DEFAULT_CONSOLE_APPLICATION = QStringLiteral("useDefaultConsoleApplication");
    static inline const QString USE_DEFAULT_FILE_BROWSER_APPLICATION
        = QStringLiteral("userDefaultFileBrowserApplication");
    static inline const QString CONSOLE_COMMAND = QStringLiteral("consoleCommand");
    static inline const QString FILE_BROWSER_COMMAND = QStringLiteral("fileBrowserCommand");
    static inline const QString VERSION_IGNORE_UPDATE = QStringLiteral("versionIgnoreUpdate");
    static inline const QString VERSION_CHECK = QStringLiteral("versionCheck");
    static inline const QString FX_THEME = QStringLiteral("fxTheme");
    // The vector of the proxy password's cipher as earlier builds read it
    // from the settings; only read to store an old secret again.
    static inline const QString PROXY_PASSWORD_INIT_VECTOR = QStringLiteral("proxyPasswordInitVector");
    // Keys without a default.
    static inline const QString BIND_NAMES = QStringLiteral("bindNames");
    static inline const QString BINDINGS = QStringLiteral("bindings");
    static inline const QString FILE_DIRECTORY = QStringLiteral("fileDirectory");

    explicit OrvantaPreferences(PreferencesEnvironment environment);
    ~OrvantaPreferences();
    OrvantaPreferences(const OrvantaPreferences&) = delete;
    OrvantaPreferences& operator=(const OrvantaPreferences&) = delete;

    // The one store of the process: created by the first call with the given
    // environment; later calls return it and ignore their argument.
    static OrvantaPreferences& getInstance(const PreferencesEnvironment& environment);
    static OrvantaPreferences& getInstance() { return getInstance(PreferencesEnvironment::forCurrentUser()); }
    // Ends the one store (the injector calls it before the application ends).
    static void destroyInstance();

    const PreferencesEnvironment& environment() const { return m_environment; }

    // Typed reads: the stored value, else the key's default.
    std::optional<QString> get(const QString& key) const;
    std::optional<QString> getAsOptional(const QString& key) const { return get(key); }
    bool getBoolean(const QString& key) const;
    int getInt(const QString& key) const;
    double getDouble(const QString& key) const;
    bool getBooleanDefault(const QString& key) const;
    int getIntDefault(const QString& key) const;
    double getDoubleDefault(const QString& key) const;
    QStringList getStringList(const QString& key) const;
    // The fallback when the stored text is blank, else that text.
    QString getPath(const QString& key, const QString& fallback) const;
    QHash<QString, QVariant> getDefaults() const { return m_defaults; }
    bool hasKey(const QString& key) const;

    // Writes, each stored at once. Throw std::invalid_argument beyond limits.
    void put(const QString& key, const QString& value);
    void putBoolean(const QString& key, bool value);
    void putInt(const QString& key, int value);
    void putDouble(const QString& key, double value);
    void putStringList(const QString& key, const std::optional<QStringList>& list);
    void remove(const QString& key);

    // Checks a key and a value against the node's limits.
    static void checkKey(const QString& key);
    static void checkValue(const QString& value);

    // Every stored key of the node and its child nodes with its typed value.
    QMap<QString, QVariant> getPreferences() const;

    // Whole-store operations.
    void deleteKey(const QString& key);
    void clear();
    // Writes the node to durable storage (and the portable-mode file first);
    // false, with a warning in the log, when either write failed.
    bool flush();
    // Writes the node to durable storage, as the settings' own deferred
    // write does; false, with a warning, when that failed.
    bool syncSettings();

    // Qt writes the settings some time after a change, on the thread that
    // made the store (the GUI thread). While a hold lives, that deferred
    // write is kept back: the holder writes with flush() or syncSettings()
    // on a worker. A deferred write kept back and not done by then is asked
    // for again when the last hold ends. Holds may be released on any thread.
    class DeferredWriteHold;
    std::shared_ptr<DeferredWriteHold> holdDeferredWrite();
    // What the holds share with the store's settings node.
    struct DeferredWrites;

    // What a group's binding writes beyond the settings: the proxy password
    // to the keyring, the removal of the portable-mode file. Does it, on any
    // thread but the keyring's, and gives the reason when it failed.
    using SideWrite = std::function<std::optional<QString>()>;
    // Runs change() (on the GUI thread) with the side writes it causes kept
    // in order, not done, and returns them for a worker. Failures of kept
    // writes are not passed on as ProxyPreferences::passwordNotStored: the
    // caller of doSideWrites has them.
    QList<SideWrite> keepSideWrites(const std::function<void()>& change);
    // Does kept side writes in order; the reason of the last failure, if any.
    static std::optional<QString> doSideWrites(const QList<SideWrite>& writes);
    void exportPreferences(const QString& path) const;
    // What an import did: the values it took, the keys it left out because
    // this program does not know them, the taken keys whose value differs
    // from the one in effect before, and the keys the caller left out.
    struct ImportResult
    {
        qsizetype taken = 0;
        QStringList ignored;
        QStringList changed;
        QStringList leftOut;
    };
    // A document read and checked, nothing stored yet: the values of the
    // known keys of this program's node, in the document's order.
    struct PendingImport
    {
        QString path;
        QList<std::pair<QString, QString>> entries;
        QStringList ignored;
    };
    // Reads the known keys of this program's node; unknown keys and child
    // nodes are left out (and logged). A document that holds none of this
    // program's known values, or a value out of its key's type or range,
    // fails (VeFxException) and stores nothing.
    PendingImport readImport(const QString& path) const;
    // The keys of the pending import whose value differs from the one in effect.
    QStringList changedBy(const PendingImport& pending) const;
    // Stores the pending values, but those of the keys left out.
    ImportResult storeImport(const PendingImport& pending, const QSet<QString>& leaveOut = {});
    // Reads and stores every known key (the portable-mode file at start).
    ImportResult importPreferences(const QString& path);
    // Keys bound to this machine, which an import from a file leaves out:
    // portable mode (changed only through its switch), the trust-store path,
    // and the owner name the proxy password's cipher key is made from.
    static bool isBoundToThisMachine(const QString& key);
    // Keys that decide which certificates are trusted, which commands run and
    // where the proxy password goes: an import takes them only when the user agrees.
    static bool isSecurityKey(const QString& key);
    // The keys this program reads and writes.
    bool isKnownKey(const QString& key) const;
    // A changed value of the key takes effect only at the next start: the
    // running program reads it once (language, TLS trust, key bindings,
    // window and pane layout) or keeps it in a group that a reload does not
    // refresh.
    static bool needsRestart(const QString& key);

    // The settings can be read and written.
    bool isReachable() const;

    QString getPrefsXmlPath() const;
    QString getBinaryFolder() const { return m_environment.binaryDirectory; }
    bool isMemoryStickModeAllowed() const;

    // The list encoding: items joined by ";" with "\" escaping "\" and ";".
    static QString convertListToString(const QStringList& list);
    static QStringList convertStringToList(const QString& text);
    // The shortest text that reads back as the same double, always with a
    // fractional part (1366 gives 1366.0).
    static QString doubleToText(double value);
    // The text of a stored value. Hand-edited INI files may hold a value that
    // QSettings reads as a list; it is joined back as it was written.
    static QString variantToText(const QVariant& value);

    // The language whose identifier equals the stored "language" text
    // (ignoring case); English when none does.
    common::localization::Language getLanguage() const;
    QStringList getKeyBindingNames() const { return getStringList(BIND_NAMES); }
    QStringList getKeyBindings() const { return getStringList(BINDINGS); }

    // Preference groups, built on the first request and kept for the run.
    KafkaPreferences& getKafkaPreferences();
    GuiPreferences& getGuiPreferences();
    InternalPreferences& getInternalPreferences();
    WorkspacePreferences& getWorkspacePreferences();
    SidePanePreferences& getSidePanePreferences();
    ProxyPreferences& getProxyPreferences();
    SSLPreferences& getSSLPreferences();
    FilePreferences& getFilePreferences();
    ExternalApplicationsPreferences& getExternalApplicationsPreferences();
    // After a reset or an import: the groups the preferences dialog edits
    // (Kafka, workspace, internal, proxy, TLS) take the stored values again,
    // so that nobody keeps, and writes back, what the store no longer holds.
    void reloadGroups();

    // Side pane: the visible set and the positions as stored.
    QList<SidePaneType> getVisibleSidePanes() const;
    void storeVisibleSidePanes(const QList<SidePaneType>& panes);
    QMap<SidePaneType, int> getSidePanePreferredPositions() const;
    void storeSidePanePreferredPositions(const QMap<SidePaneType, int>& positions);

    // Recent files: a new history of the stored list, and the store of one.
    std::unique_ptr<FileHistory> getFileHistory() const;
    void storeFileHistory(const FileHistory& history);

    // The theme's stored name: "" for the default theme ("" or "Base.css").
    static QString themeName(const QString& theme);

    // The user-and-host text: "defaultOwner", "-" and the host name.
    QString getUserAndHost();

    // The proxy password: from the OS keyring while "persistPassword" is on,
    // else empty. Keyring failures are logged and give the empty text.
    QString getProxyPassword();
    // Stores the password in the keyring while remembering is on (an empty
    // password removes the entry); kept as typed, blanks included. Returns
    // false, with a warning in the log and the keyring's reason in reason,
    // when the keyring fails. The proxy group's bindings pass such a failure
    // on as ProxyPreferences::passwordNotStored.
    bool setProxyPassword(const QString& password, QString* reason = nullptr);
    // Removes the keyring entry; false, with a warning, when that fails.
    bool removeProxyPassword(QString* reason = nullptr);

    void clearTruststoreFromCustomCertificates();

private:
    friend class PreferenceGroups;
    friend class PreferencesExchange;

    void enterDefaults();
    std::optional<QString> storedValue(const QString& key) const;
    QVariant typedValue(const QString& key, const QString& text) const;
    void collectKeys(QSettings& settings, QMap<QString, QVariant>& into) const;
    void deletePortableFile();
    bool persistPasswordOn() const;
    // Does the write now, or keeps it while keepSideWrites runs; false, with
    // the reason, only for a write done now that failed.
    bool sideWrite(SideWrite write, QString* reason);

    PreferencesEnvironment m_environment;
    QHash<QString, QVariant> m_defaults;
    std::shared_ptr<DeferredWrites> m_deferredWrites;
    std::unique_ptr<QSettings> m_settings;
    mutable QRecursiveMutex m_mutex;
    QList<SideWrite>* m_keptSideWrites = nullptr;
    QString m_userAndHost;

    std::unique_ptr<PreferenceGroups> m_groups;
};

} // namespace orvanta::preferences
