/*
 * Builds groups of typed preferences from one key-value store and keeps store and groups in step.
 * Each getter works lazily: on the first call it constructs its group from stored values, then
 * connects the group's change signals to lambdas that write to the store, and later calls return
 * that same object. Connecting comes after construction, so the initial values are not written
 * back. reloadGroups covers the opposite direction by pushing stored values into groups that
 * already exist. The SSL and file getters also call the internal one, so asking for either creates
 * that group too. The lambdas capture this, so the object must stay at one address while its
 * groups live.
 */
#include "preferences/PreferenceGroups.h"

#include "common/localization/Localization.h"
#include "common/preferences/ExternalApplicationsPreferences.h"
#include "common/preferences/FilePreferences.h"
#include "common/preferences/ProxyPreferences.h"
#include "common/preferences/SSLPreferences.h"
#include "preferences/FileHistory.h"
#include "preferences/GuiPreferences.h"
#include "preferences/InternalPreferences.h"
#include "preferences/KafkaPreferences.h"
#include "preferences/OrvantaPreferences.h"
#include "preferences/SidePanePreferences.h"
#include "preferences/WorkspacePreferences.h"

#include <QtCore/QFileInfo>

namespace orvanta::preferences {

using P = OrvantaPreferences;

// Creates no group; values are read from the store when a getter is first called.
PreferenceGroups::PreferenceGroups(OrvantaPreferences& store)
    : m_store(store)
{ }

// Defaulted here because deleting the owned groups needs their complete types, which the includes
// above provide. Destroying a group also ends its connections, since the group is the context
// object of each connect call.
PreferenceGroups::~PreferenceGroups() = default;

// Copies current store values into groups through their setters, for use after the store's content
// has changed. It handles the Kafka, workspace, internal, proxy and SSL groups; the others keep
// the values they hold. A setter that emits its change signal runs the lambda from the matching
// getter, which writes to the same key the value was just read from.
void PreferenceGroups::reloadGroups()
{
    // A null group is skipped, not created: its getter will read the store anyway when it is first
    // called. If only the Kafka group has been requested, for example, this block runs and the
    // ones below do nothing.
    if (m_kafkaPreferences) {
        m_kafkaPreferences->setKafkaRequestTimeout(m_store.getInt(P::KAFKA_REQUEST_TIMEOUT));
        m_kafkaPreferences->setKafkaApiTimeout(m_store.getInt(P::KAFKA_API_TIMEOUT));
        m_kafkaPreferences->setKafkaPollTimeoutMs(m_store.getInt(P::KAFKA_POLL_TIMEOUT_MS));
        m_kafkaPreferences->setKafkaMaxPageSize(m_store.getInt(P::KAFKA_MAX_PAGE_SIZE));
        m_kafkaPreferences->setKafkaDefaultPageSize(m_store.getInt(P::KAFKA_DEFAULT_PAGE_SIZE));
        m_kafkaPreferences->setSchemaRegConnectTimeout(m_store.getInt(P::SCHEMA_REG_CONNECT_TIMEOUT));
        m_kafkaPreferences->setSchemaRegReadTimeout(m_store.getInt(P::SCHEMA_REG_READ_TIMEOUT));
    }
    if (m_workspacePreferences) {
        // The store hands out a language value while the group works with its id string, so it is
        // converted here just as in getWorkspacePreferences.
        m_workspacePreferences->setLanguage(common::localization::LanguageInfo::id(m_store.getLanguage()));
        m_workspacePreferences->setOverrideDefaultFontSize(m_store.getBoolean(P::OVERRIDE_DEFAULT_FONT_SIZE));
        m_workspacePreferences->setMainFontSize(m_store.getInt(P::MAIN_FONT_SIZE));
        // An absent theme key becomes an empty string before it reaches themeName. The same
        // conversion is applied at construction and on writing, so group and store see theme names
        // in one form.
        m_workspacePreferences->setTheme(P::themeName(m_store.get(P::FX_THEME).value_or(QString())));
        m_workspacePreferences->setOpenLastEdited(m_store.getBoolean(P::OPEN_LAST_EDITED));
        m_workspacePreferences->setShowAdvancedHints(m_store.getBoolean(P::SHOW_ADVANCED_HINTS));
    }
    if (m_internalPreferences) {
        m_internalPreferences->setVersionCheck(m_store.getBoolean(P::VERSION_CHECK));
        // When this setter signals a change to false, the lambda connected in
        // getInternalPreferences also calls deletePortableFile, so the effect is more than a
        // changed flag.
        m_internalPreferences->setMemoryStickMode(m_store.getBoolean(P::MEMORY_STICK_MODE));
    }
    if (m_proxyPreferences) {
        m_proxyPreferences->setUseProxy(m_store.getBoolean(P::USE_PROXY));
        m_proxyPreferences->setHostname(m_store.get(P::PROXY_HOSTNAME).value_or(QString()));
        m_proxyPreferences->setPort(m_store.get(P::PROXY_PORT).value_or(QString()));
        m_proxyPreferences->setUseAuthentication(m_store.getBoolean(P::USE_PROXY_AUTHENTICATION));
        m_proxyPreferences->setUsername(m_store.get(P::PROXY_USERNAME).value_or(QString()));
        // The password is not among the values refreshed here. If this setter signals a change,
        // the lambda in getProxyPreferences stores or removes the password according to the new
        // flag, using the one the group holds.
        m_proxyPreferences->setPersistPassword(m_store.getBoolean(P::PERSIST_PASSWORD));
    }
    if (m_sslPreferences) {
        m_sslPreferences->setTruststorePath(m_store.get(P::TRUSTSTORE_PATH).value_or(QString()));
        m_sslPreferences->setAcceptNonTrustedCerts(m_store.getBoolean(P::ACCEPT_NON_TRUSTED_CERTS));
    }
}

KafkaPreferences& PreferenceGroups::getKafkaPreferences()
{
    if (!m_kafkaPreferences) {
        // All seven arguments are ints, so the compiler cannot notice two that have been swapped.
        // They must stay in the order the constructor expects.
        m_kafkaPreferences = std::make_unique<KafkaPreferences>(m_store.getInt(P::KAFKA_REQUEST_TIMEOUT),
            m_store.getInt(P::KAFKA_API_TIMEOUT), m_store.getInt(P::KAFKA_POLL_TIMEOUT_MS),
            m_store.getInt(P::KAFKA_MAX_PAGE_SIZE), m_store.getInt(P::KAFKA_DEFAULT_PAGE_SIZE),
            m_store.getInt(P::SCHEMA_REG_CONNECT_TIMEOUT), m_store.getInt(P::SCHEMA_REG_READ_TIMEOUT));
        auto* group = m_kafkaPreferences.get();
        // The group is both sender and context object, so the connection ends with it. A page size
        // changed to 50, for instance, arrives in the matching lambda below as v = 50 and is
        // written with putInt under its own key.
        QObject::connect(group, &KafkaPreferences::kafkaRequestTimeoutChanged, group,
            [this](int v) { m_store.putInt(P::KAFKA_REQUEST_TIMEOUT, v); });
        QObject::connect(group, &KafkaPreferences::kafkaApiTimeoutChanged, group,
            [this](int v) { m_store.putInt(P::KAFKA_API_TIMEOUT, v); });
        QObject::connect(group, &KafkaPreferences::kafkaPollTimeoutMsChanged, group,
            [this](int v) { m_store.putInt(P::KAFKA_POLL_TIMEOUT_MS, v); });
        QObject::connect(group, &KafkaPreferences::kafkaMaxPageSizeChanged, group,
            [this](int v) { m_store.putInt(P::KAFKA_MAX_PAGE_SIZE, v); });
        QObject::connect(group, &KafkaPreferences::kafkaDefaultPageSizeChanged, group,
            [this](int v) { m_store.putInt(P::KAFKA_DEFAULT_PAGE_SIZE, v); });
        QObject::connect(group, &KafkaPreferences::schemaRegConnectTimeoutChanged, group,
            [this](int v) { m_store.putInt(P::SCHEMA_REG_CONNECT_TIMEOUT, v); });
        QObject::connect(group, &KafkaPreferences::schemaRegReadTimeoutChanged, group,
            [this](int v) { m_store.putInt(P::SCHEMA_REG_READ_TIMEOUT, v); });
    }
    return *m_kafkaPreferences;
}

// Covers window geometry, the files last open, the file history and the side pane width. Two of
// the lambdas remove a key when there is nothing to store, and the history is connected through
// its own object.
GuiPreferences& PreferenceGroups::getGuiPreferences()
{
    if (!m_guiPreferences) {
        m_guiPreferences = std::make_unique<GuiPreferences>(m_store.getDouble(P::MAIN_WINDOW_POS_X),
            m_store.getDouble(P::MAIN_WINDOW_POS_Y), m_store.getDouble(P::MAIN_WINDOW_SIZE_X),
            m_store.getDouble(P::MAIN_WINDOW_SIZE_Y), m_store.getBoolean(P::WINDOW_MAXIMISED),
            m_store.getBoolean(P::WINDOW_FULLSCREEN), m_store.getStringList(P::LAST_EDITED),
            m_store.get(P::LAST_FOCUSED).value_or(QString()), m_store.getFileHistory(),
            m_store.getDouble(P::SIDE_PANE_WIDTH));
        auto* group = m_guiPreferences.get();
        QObject::connect(group, &GuiPreferences::mainWindowPosXChanged, group,
            [this](double v) { m_store.putDouble(P::MAIN_WINDOW_POS_X, v); });
        QObject::connect(group, &GuiPreferences::mainWindowPosYChanged, group,
            [this](double v) { m_store.putDouble(P::MAIN_WINDOW_POS_Y, v); });
        QObject::connect(group, &GuiPreferences::mainWindowSizeXChanged, group,
            [this](double v) { m_store.putDouble(P::MAIN_WINDOW_SIZE_X, v); });
        QObject::connect(group, &GuiPreferences::mainWindowSizeYChanged, group,
            [this](double v) { m_store.putDouble(P::MAIN_WINDOW_SIZE_Y, v); });
        QObject::connect(group, &GuiPreferences::windowMaximisedChanged, group,
            [this](bool v) { m_store.putBoolean(P::WINDOW_MAXIMISED, v); });
        QObject::connect(group, &GuiPreferences::windowFullscreenChanged, group,
            [this](bool v) { m_store.putBoolean(P::WINDOW_FULLSCREEN, v); });
        // An empty list removes the key, so no empty list is left in the store. With two files
        // open the list is written; once it becomes empty the entry disappears.
        QObject::connect(group, &GuiPreferences::lastEditedChanged, group, [this](const QStringList& list) {
            if (list.isEmpty())
                m_store.remove(P::LAST_EDITED);
            else
                m_store.putStringList(P::LAST_EDITED, list);
        });
        // A non-empty path is made absolute before it is stored, so it does not depend on the
        // working directory of a later run. With the working directory /home/u, the path
        // refs/a.txt is stored as /home/u/refs/a.txt. An empty path removes the key instead.
        QObject::connect(group, &GuiPreferences::lastFocusedChanged, group, [this](const QString& path) {
            if (path.isEmpty())
                m_store.remove(P::LAST_FOCUSED);
            else
                m_store.put(P::LAST_FOCUSED, QFileInfo(path).absoluteFilePath());
        });
        // The history belongs to the group, so its address is taken from there after construction.
        // The lambda below keeps this pointer, which requires the group to hold on to the same
        // history object.
        FileHistory* history = &group->fileHistory();
        // The sender is the history while the context is the group. Each change writes the
        // complete history, because the lambda receives no detail about what changed.
        QObject::connect(
            history, &FileHistory::changed, group, [this, history] { m_store.storeFileHistory(*history); });
        QObject::connect(group, &GuiPreferences::sidePaneWidthChanged, group,
            [this](double v) { m_store.putDouble(P::SIDE_PANE_WIDTH, v); });
    }
    return *m_guiPreferences;
}

InternalPreferences& PreferenceGroups::getInternalPreferences()
{
    if (!m_internalPreferences) {
        QString ignored = m_store.get(P::VERSION_IGNORE_UPDATE).value_or(QString());
        // Blank text and the literal ${version} are both replaced by UNKNOWN. The blank test trims
        // but the stored text does not change: three spaces become UNKNOWN, while 5.1 with a space
        // around it keeps that space. The replacement goes to the group only; the store is written
        // when ignoredVersionChanged is emitted.
        if (ignored.trimmed().isEmpty() || ignored == QStringLiteral("${version}"))
            ignored = QStringLiteral("UNKNOWN");
        // The export path falls back to the environment's default file chooser directory when the
        // store has none. The user and host text is supplied by the store and has no lambda
        // writing it back.
        m_internalPreferences = std::make_unique<InternalPreferences>(ignored, m_store.getBoolean(P::VERSION_CHECK),
            m_store.getPath(P::PREFS_EXPORT_PATH, m_store.environment().defaultFileChooserDirectory),
            m_store.getUserAndHost(), m_store.getBoolean(P::MEMORY_STICK_MODE));
        auto* group = m_internalPreferences.get();
        QObject::connect(group, &InternalPreferences::ignoredVersionChanged, group,
            [this](const QString& v) { m_store.put(P::VERSION_IGNORE_UPDATE, v); });
        QObject::connect(group, &InternalPreferences::versionCheckChanged, group,
            [this](bool v) { m_store.putBoolean(P::VERSION_CHECK, v); });
        QObject::connect(group, &InternalPreferences::lastPreferencesExportPathChanged, group,
            [this](const QString& v) { m_store.put(P::PREFS_EXPORT_PATH, v); });
        // The flag is stored in both cases, and switching it off then deletes the portable file.
        // Switching it on only records the flag here.
        QObject::connect(group, &InternalPreferences::memoryStickModeChanged, group, [this](bool on) {
            m_store.putBoolean(P::MEMORY_STICK_MODE, on);
            if (!on)
                m_store.deletePortableFile();
        });
    }
    return *m_internalPreferences;
}

WorkspacePreferences& PreferenceGroups::getWorkspacePreferences()
{
    if (!m_workspacePreferences) {
        using common::localization::LanguageInfo;
        // Two font sizes are passed: the stored one and, right after it, the default for the same
        // key. Both are ints, so their order matters.
        m_workspacePreferences = std::make_unique<WorkspacePreferences>(LanguageInfo::id(m_store.getLanguage()),
            m_store.getBoolean(P::OVERRIDE_DEFAULT_FONT_SIZE), m_store.getInt(P::MAIN_FONT_SIZE),
            m_store.getIntDefault(P::MAIN_FONT_SIZE), P::themeName(m_store.get(P::FX_THEME).value_or(QString())),
            m_store.getBoolean(P::OPEN_LAST_EDITED), m_store.getBoolean(P::SHOW_ADVANCED_HINTS));
        auto* group = m_workspacePreferences.get();
        // An id that fromId does not recognise falls back to English, and the id of the resolved
        // language is what gets stored, not the incoming text.
        QObject::connect(group, &WorkspacePreferences::languageChanged, group, [this](const QString& id) {
            const auto language = LanguageInfo::fromId(id).value_or(common::localization::Language::ENGLISH);
            // The comparison must come before the put, since afterwards the store would already
            // report the new language and no change would be seen. If the store holds German and
            // an unknown id arrives, language becomes English, changed is true and the switch is
            // made; choosing German again skips setLanguage.
            const bool changed = language != m_store.getLanguage();
            m_store.put(P::LANGUAGE, LanguageInfo::id(language));
            if (changed)
                common::localization::Localization::setLanguage(language);
        });
        QObject::connect(group, &WorkspacePreferences::overrideDefaultFontSizeChanged, group,
            [this](bool v) { m_store.putBoolean(P::OVERRIDE_DEFAULT_FONT_SIZE, v); });
        QObject::connect(group, &WorkspacePreferences::mainFontSizeChanged, group,
            [this](int v) { m_store.putInt(P::MAIN_FONT_SIZE, v); });
        QObject::connect(group, &WorkspacePreferences::themeChanged, group,
            [this](const QString& v) { m_store.put(P::FX_THEME, P::themeName(v)); });
        QObject::connect(group, &WorkspacePreferences::openLastEditedChanged, group,
            [this](bool v) { m_store.putBoolean(P::OPEN_LAST_EDITED, v); });
        QObject::connect(group, &WorkspacePreferences::showAdvancedHintsChanged, group,
            [this](bool v) { m_store.putBoolean(P::SHOW_ADVANCED_HINTS, v); });
    }
    return *m_workspacePreferences;
}

SidePanePreferences& PreferenceGroups::getSidePanePreferences()
{
    if (!m_sidePanePreferences) {
        m_sidePanePreferences = std::make_unique<SidePanePreferences>(
            m_store.getVisibleSidePanes(), m_store.getSidePanePreferredPositions());
        auto* group = m_sidePanePreferences.get();
        // Both lambdas here fetch the current state from the group instead of taking it from the
        // signal, so they capture group as well as this. The group must therefore already hold the
        // new state when it emits.
        QObject::connect(group, &SidePanePreferences::visiblePanesChanged, group,
            [this, group] { m_store.storeVisibleSidePanes(group->visiblePanes()); });
        QObject::connect(group, &SidePanePreferences::preferredPositionsChanged, group,
            [this, group] { m_store.storeSidePanePreferredPositions(group->preferredPositions()); });
    }
    return *m_sidePanePreferences;
}

ProxyPreferences& PreferenceGroups::getProxyPreferences()
{
    if (!m_proxyPreferences) {
        // The password is read while the group does not exist yet, so the
        // stored flag decides whether the keyring is asked.
        const QString password = m_store.getProxyPassword();
        m_proxyPreferences = std::make_unique<ProxyPreferences>(m_store.getBoolean(P::USE_PROXY),
            m_store.get(P::PROXY_HOSTNAME).value_or(QString()), m_store.get(P::PROXY_PORT).value_or(QString()),
            m_store.getBoolean(P::USE_PROXY_AUTHENTICATION), m_store.get(P::PROXY_USERNAME).value_or(QString()),
            password, m_store.getBoolean(P::PERSIST_PASSWORD));
        auto* group = m_proxyPreferences.get();
        QObject::connect(
            group, &ProxyPreferences::useProxyChanged, group, [this](bool v) { m_store.putBoolean(P::USE_PROXY, v); });
        QObject::connect(group, &ProxyPreferences::hostnameChanged, group,
            [this](const QString& v) { m_store.put(P::PROXY_HOSTNAME, v); });
        QObject::connect(
            group, &ProxyPreferences::portChanged, group, [this](const QString& v) { m_store.put(P::PROXY_PORT, v); });
        QObject::connect(group, &ProxyPreferences::useAuthenticationChanged, group,
            [this](bool v) { m_store.putBoolean(P::USE_PROXY_AUTHENTICATION, v); });
        QObject::connect(group, &ProxyPreferences::usernameChanged, group,
            [this](const QString& v) { m_store.put(P::PROXY_USERNAME, v); });
        // If the store cannot keep the password, the group emits passwordNotStored with the reason
        // the store filled in, so listeners on the group learn of it. The group's own value is not
        // reset.
        QObject::connect(group, &ProxyPreferences::passwordChanged, group, [this, group](const QString& v) {
            QString reason;
            if (!m_store.setProxyPassword(v, &reason))
                Q_EMIT group->passwordNotStored(reason);
        });
        QObject::connect(group, &ProxyPreferences::persistPasswordChanged, group, [this, group](bool on) {
            // The flag is written first, so the store already holds the new choice when the
            // password call runs. It also stays written if that call fails.
            m_store.putBoolean(P::PERSIST_PASSWORD, on);
            // Switching remembering on stores the password known now;
            // switching it off removes the stored one.
            QString reason;
            // Both branches return success as a bool and fill the same reason, so one check
            // reports either failure.
            if (!(on ? m_store.setProxyPassword(group->password(), &reason) : m_store.removeProxyPassword(&reason)))
                Q_EMIT group->passwordNotStored(reason);
        });
    }
    return *m_proxyPreferences;
}

SSLPreferences& PreferenceGroups::getSSLPreferences()
{
    if (!m_sslPreferences) {
        m_sslPreferences = std::make_unique<SSLPreferences>(
            m_store.get(P::TRUSTSTORE_PATH).value_or(QString()), m_store.getBoolean(P::ACCEPT_NON_TRUSTED_CERTS));
        auto* group = m_sslPreferences.get();
        // Creates the internal group if needed. getInternalPreferences calls no other getter, so
        // this cannot loop back here, and a new dependency in that direction would have to
        // preserve that.
        InternalPreferences* internal = &getInternalPreferences();
        // A function is passed instead of a bool so that the mode is looked up at each call, and a
        // later switch is seen without telling this group. It holds a raw pointer, so the internal
        // group must exist whenever the function is called. Portable mode is set before the
        // signals are connected, so this step itself writes nothing to the store.
        group->setPortableMode(
            [internal] { return internal->memoryStickMode(); }, m_store.environment().binaryDirectory);
        QObject::connect(group, &SSLPreferences::acceptNonTrustedCertsChanged, group,
            [this](bool v) { m_store.putBoolean(P::ACCEPT_NON_TRUSTED_CERTS, v); });
        QObject::connect(group, &SSLPreferences::truststorePathChanged, group,
            [this](const QString& v) { m_store.put(P::TRUSTSTORE_PATH, v); });
    }
    return *m_sslPreferences;
}

FilePreferences& PreferenceGroups::getFilePreferences()
{
    if (!m_filePreferences) {
        // The user and host text comes from the internal group, which is created on the way if
        // necessary. Only the main directory has a fallback directory; the other absent entries
        // become empty strings.
        m_filePreferences = std::make_unique<FilePreferences>(getInternalPreferences().userAndHost(),
            m_store.getPath(P::FILE_DIRECTORY, m_store.environment().defaultFileChooserDirectory),
            m_store.get(P::LAST_FILE_WORKING_DIRECTORY).value_or(QString()),
            m_store.get(P::IMPORT_FILE_NAME_PATTERN).value_or(QString()),
            m_store.get(P::IMPORT_FILE_DIR_PATTERN).value_or(QString()),
            m_store.get(P::WORKING_DIRECTORY).value_or(QString()));
        auto* group = m_filePreferences.get();
        QObject::connect(group, &FilePreferences::mainFileDirectoryChanged, group,
            [this](const QString& v) { m_store.put(P::FILE_DIRECTORY, v); });
        QObject::connect(group, &FilePreferences::fileNamePatternChanged, group,
            [this](const QString& v) { m_store.put(P::IMPORT_FILE_NAME_PATTERN, v); });
        QObject::connect(group, &FilePreferences::fileDirectoryPatternChanged, group,
            [this](const QString& v) { m_store.put(P::IMPORT_FILE_DIR_PATTERN, v); });
        QObject::connect(group, &FilePreferences::workingDirectoryChanged, group,
            [this](const QString& v) { m_store.put(P::WORKING_DIRECTORY, v); });
        QObject::connect(group, &FilePreferences::lastFileWorkingDirectoryChanged, group,
            [this](const QString& v) { m_store.put(P::LAST_FILE_WORKING_DIRECTORY, v); });
    }
    return *m_filePreferences;
}

ExternalApplicationsPreferences& PreferenceGroups::getExternalApplicationsPreferences()
{
    if (!m_externalApplicationsPreferences) {
        // The store records whether the default application is used, the group whether a custom
        // one is, so both flags are negated. A stored true for the default console gives false for
        // the custom terminal.
        m_externalApplicationsPreferences = std::make_unique<ExternalApplicationsPreferences>(
            m_store.get(P::EMAIL_SUBJECT).value_or(QString()), m_store.getBoolean(P::OPEN_FOLDERS_OF_ATTACHED_FILES),
            m_store.get(P::CITE_COMMAND).value_or(QString()), !m_store.getBoolean(P::USE_DEFAULT_CONSOLE_APPLICATION),
            m_store.get(P::CONSOLE_COMMAND).value_or(QString()),
            !m_store.getBoolean(P::USE_DEFAULT_FILE_BROWSER_APPLICATION),
            m_store.get(P::FILE_BROWSER_COMMAND).value_or(QString()));
        auto* group = m_externalApplicationsPreferences.get();
        QObject::connect(group, &ExternalApplicationsPreferences::eMailSubjectChanged, group,
            [this](const QString& v) { m_store.put(P::EMAIL_SUBJECT, v); });
        QObject::connect(group, &ExternalApplicationsPreferences::shouldAutoOpenEmailAttachmentsFolderChanged, group,
            [this](bool v) { m_store.putBoolean(P::OPEN_FOLDERS_OF_ATTACHED_FILES, v); });
        QObject::connect(group, &ExternalApplicationsPreferences::citeCommandChanged, group,
            [this](const QString& v) { m_store.put(P::CITE_COMMAND, v); });
        // Undoes the negation made at construction: turning the custom terminal on stores false
        // under the default key. The two places must change together, or the setting would flip at
        // the next load.
        QObject::connect(group, &ExternalApplicationsPreferences::useCustomTerminalChanged, group,
            [this](bool v) { m_store.putBoolean(P::USE_DEFAULT_CONSOLE_APPLICATION, !v); });
        QObject::connect(group, &ExternalApplicationsPreferences::customTerminalCommandChanged, group,
            [this](const QString& v) { m_store.put(P::CONSOLE_COMMAND, v); });
        // Negated for the same reason as the terminal flag, while the command text itself is
        // stored unchanged under its own key.
        QObject::connect(group, &ExternalApplicationsPreferences::useCustomFileBrowserChanged, group,
            [this](bool v) { m_store.putBoolean(P::USE_DEFAULT_FILE_BROWSER_APPLICATION, !v); });
        QObject::connect(group, &ExternalApplicationsPreferences::customFileBrowserCommandChanged, group,
            [this](const QString& v) { m_store.put(P::FILE_BROWSER_COMMAND, v); });
    }
    return *m_externalApplicationsPreferences;
}

} // namespace orvanta::preferences
