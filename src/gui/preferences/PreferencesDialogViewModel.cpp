/*
 * Loads, checks, stores, exports, imports and resets the preferences of all tabs as one unit, and
 * carries out the change between standard and portable mode. Edited values wait in the tab models:
 * setValues fills them from the store, and storeAllSettings writes them back once every tab has
 * passed its check. Import and reset work on the store directly and then load the tabs again.
 * m_memoryStick holds the wanted mode while the internal preferences hold the one in force, and a
 * difference between them starts the switch during a save. That switch also needs the cluster
 * service; without it the mode is left alone.
 */
#include "gui/preferences/PreferencesDialogViewModel.h"

#include "common/desktop/OS.h"
#include "common/file/FileDialogConfiguration.h"
#include "common/file/FileType.h"
#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/preferences/SSLPreferences.h"
#include "common/security/TrustStoreManager.h"
#include "common/service/VeDialogService.h"
#include "gui/preferences/PreferenceTabViewModel.h"
#include "logic/cluster/ClusterConfigService.h"
#include "logic/cluster/PortableModeSwitch.h"
#include "logic/state/OrvantaStateManager.h"
#include "preferences/InternalPreferences.h"
#include "preferences/OrvantaPreferences.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <algorithm>

namespace orvanta::gui::preferencesdialog {

using common::file::FileDialogConfiguration;
using common::file::FileFilterConverter;
using common::file::StandardFileType;
using common::localization::Localization;

namespace {

QString restartSentence()
{
    return Localization::lang("You must restart Orvanta for this to come into effect.");
}

// Turns a caught exception of any type into text by throwing it again and catching it by type. It
// is meant for use with current_exception() inside a handler, as a null pointer must not be
// rethrown.
QString describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace

// The tabs are held as plain pointers and used by nearly every operation below, so they must stay
// alive as long as those can be called.
PreferencesDialogViewModel::PreferencesDialogViewModel(common::service::VeDialogService& dialogService,
    ::orvanta::preferences::OrvantaPreferences& preferences, QList<PreferenceTabViewModel*> tabs, QObject* parent)
    : QObject(parent)
    , m_dialogService(dialogService)
    , m_preferences(preferences)
    , m_tabs(std::move(tabs))
    , m_isNotMac(isNotMacOs(common::desktop::OS::OS_NAME()))
{ }

void PreferencesDialogViewModel::setIsNotMac(bool value)
{
    if (value == m_isNotMac)
        return;
    m_isNotMac = value;
    Q_EMIT isNotMacChanged();
}

void PreferencesDialogViewModel::setMemoryStick(bool value)
{
    // Staying silent on an equal value means that a listener which writes the same mode back
    // cannot start a loop.
    if (value == m_memoryStick)
        return;
    m_memoryStick = value;
    Q_EMIT memoryStickChanged();
}

bool PreferencesDialogViewModel::memoryStickModeAllowed() const
{
    // Both conditions are needed: the cluster service, which carries out the switch, and the
    // permission from the preferences.
    return m_clusters != nullptr && m_preferences.isMemoryStickModeAllowed();
}

// A failed reload is only logged. The callers go on to setValues, so the tabs then show whatever
// the preferences hold at that point.
void PreferencesDialogViewModel::reloadGroups()
{
    try {
        m_preferences.reloadGroups();
    } catch (const std::exception& e) {
        log()->warn("Could not reload the settings: {}", e.what());
    }
}

// Replaces everything in the tabs with the stored state, including a memory stick choice that has
// not been saved yet. It must therefore not run before edits that should be kept have been stored.
void PreferencesDialogViewModel::setValues()
{
    setMemoryStick(m_preferences.getInternalPreferences().memoryStickMode());
    for (PreferenceTabViewModel* tab : m_tabs)
        tab->setValues();
}

bool PreferencesDialogViewModel::validSettings()
{
    for (PreferenceTabViewModel* tab : m_tabs) {
        // Stops at the first tab that objects. That tab has already shown its own error dialog, so
        // the user deals with one message at a time.
        if (!tab->validateSettings())
            return false;
    }
    return true;
}

bool PreferencesDialogViewModel::storeAllSettings()
{
    if (!validSettings())
        return false;
    const bool wasPortable = m_preferences.getInternalPreferences().memoryStickMode();
    const bool toPortable = m_memoryStick;
    std::unique_ptr<logic::cluster::PortableModeSwitch> modeSwitch;
    // The switch object exists only when the wanted mode differs from the stored one, for example
    // stored off and button on. Below, a null modeSwitch stands for "no change of mode".
    if (toPortable != wasPortable && m_clusters != nullptr) {
        const auto& environment = m_preferences.environment();
        modeSwitch = std::make_unique<logic::cluster::PortableModeSwitch>(
            toPortable, environment.binaryDirectory, environment.sslDirectory, *m_clusters);
        // Declining (or closing the question) cancels the whole save.
        if (m_confirmSwitch && !m_confirmSwitch(*modeSwitch))
            return false;
    }
    // Values are written from here on. The checks that can stop the save without storing a tab's
    // settings, validation and the switch question, are all above this point.
    QStringList problems;
    QStringList restartWarnings;
    for (PreferenceTabViewModel* tab : m_tabs) {
        // A problem in one tab does not keep the others from storing. The restart texts are
        // fetched right after each store, because they describe the changes just written.
        problems << tab->storeSettings();
        restartWarnings << tab->getRestartWarnings();
    }
    if (modeSwitch) {
        QString reason;
        // This acts on the overwrite decisions ticked in the question. The new mode is recorded
        // only after it succeeds, so the setting does not change when the files could not be
        // copied.
        if (!modeSwitch->execute(&reason)) {
            // Nothing was moved: the mode stays as it was.
            setMemoryStick(wasPortable);
            m_dialogService.showErrorDialogAndWait(Localization::lang("Memory Stick (portable) Mode"),
                Localization::lang("Could not copy file(s); Check logs for more details.") + QStringLiteral("\n")
                    + reason);
            return false;
        }
        try {
            m_preferences.getInternalPreferences().setMemoryStickMode(toPortable);
        } catch (const std::exception& e) {
            // The files have already been switched at this point, so a failure to record the mode
            // is added to the problems and the remaining steps still run.
            problems << QString::fromUtf8(e.what());
        }
        const QString truststore = m_preferences.getSSLPreferences().getTruststorePath();
        // An existing trust store is left as it is. Only when there is no file at the path is a
        // store opened for it and written out, and a failed write joins the list of problems.
        if (!QFileInfo::exists(truststore)) {
            if (auto store = common::security::TrustStoreManager::openForEditing(truststore)) {
                if (const auto written = store->flush(); !written)
                    problems << written.error;
            }
        }
        // Replaces the clusters held in memory with those saved for the new mode, so the running
        // program matches the folder now in use. The state manager is optional.
        if (m_state != nullptr)
            m_state->getAllClusterConfigs().setAll(m_clusters->getSavedClusterConfigs(toPortable));
        // The tabs may still hold data read from files that the switch has touched. They drop it
        // here, before setValues further down reads everything again.
        for (PreferenceTabViewModel* tab : m_tabs)
            tab->storeReset();
    }
    // One flush after all the writes covers the tabs' settings and the mode together.
    if (!m_preferences.flush())
        problems << Localization::lang("The settings could not be written to disk; see the log for details.");
    // This is shown even when there are problems, because the changes that were stored still need
    // the restart.
    if (!restartWarnings.isEmpty()) {
        m_dialogService.showWarningDialogAndWait(Localization::lang("Restart required"),
            restartWarnings.join(QStringLiteral(",\n")) + QStringLiteral("\n\n") + restartSentence());
    }
    // Reads the store back, so the tabs show what was really kept: a value that could not be
    // stored returns to its stored state.
    setValues();
    if (!problems.isEmpty()) {
        m_dialogService.showErrorDialogAndWait(Localization::lang("Preferences not recorded"),
            Localization::lang("Some settings could not be stored:") + QStringLiteral("\n") + problems.join(u'\n'));
        // False keeps the dialog open and also stops an export that was waiting for this save.
        return false;
    }
    m_dialogService.notify(Localization::lang("Preferences recorded."));
    return true;
}

namespace {

FileDialogConfiguration xmlChooser(const QString& lastPath)
{
    std::optional<QString> folder;
    // With no remembered path the folder stays unset, instead of passing an empty text on as a
    // directory.
    if (!lastPath.isEmpty())
        folder = lastPath;
    const auto filter = FileFilterConverter::toExtensionFilter(StandardFileType::XML);
    FileDialogConfiguration configuration
        = FileDialogConfiguration::Builder().addExtensionFilter(filter).withInitialDirectory(folder).build();
    configuration.setSelectedExtensionFilter(filter);
    return configuration;
}

} // namespace

void PreferencesDialogViewModel::exportPreferences()
{
    auto& internal = m_preferences.getInternalPreferences();
    FileDialogConfiguration chooser = xmlChooser(internal.lastPreferencesExportPath());
    const std::optional<QString> path = m_dialogService.showFileSaveDialog(chooser);
    // The order matters: cancelling the file choice must not store anything. The save comes before
    // the export, so the file contains what is on screen, and a failed save means no file is
    // written.
    if (!path || !storeAllSettings())
        return;
    try {
        m_preferences.exportPreferences(*path);
        // The path is remembered only after the export has succeeded; a failure jumps past this
        // line. Import starts its file choice from the same path.
        internal.setLastPreferencesExportPath(*path);
    } catch (...) {
        const QString reason = describe(std::current_exception());
        log()->warn("{}", reason.toStdString());
        m_dialogService.showErrorDialogAndWait(Localization::lang("Export preferences"), reason);
    }
}

namespace {

// One imported setting as the question shows it: on one line, cut short.
QString shownSetting(const QString& key, const QString& value)
{
    constexpr qsizetype kShownLength = 120;
    QString shown;
    // Line breaks and other unprintable characters become blanks, which keeps the value on one
    // line. Surrogates are let through because a character outside the basic range consists of two
    // of them, and neither half counts as printable.
    for (const QChar c : value)
        shown += c.isPrint() || c.isSurrogate() ? c : u' ';
    // Only the value is limited, not the key: 200 code units are cut to 120 and get three dots,
    // while exactly 120 stay whole.
    if (shown.size() > kShownLength)
        shown = shown.left(kShownLength) + QStringLiteral("...");
    return key + QStringLiteral(": ") + shown;
}

// The keys an import from a file leaves out: those bound to this machine
// (portable mode changes only through its switch), and the security keys it
// would change unless the user takes them when asked.
QSet<QString> keysToLeaveOut(common::service::VeDialogService& dialogs,
    const ::orvanta::preferences::OrvantaPreferences& preferences,
    const ::orvanta::preferences::OrvantaPreferences::PendingImport& pending)
{
    using ::orvanta::preferences::OrvantaPreferences;
    QSet<QString> leaveOut;
    QStringList securityKeys;
    QStringList shown;
    const QStringList changed = preferences.changedBy(pending);
    for (const auto& [key, value] : pending.entries) {
        // Keys bound to this machine are tested first, so they are left out without a question
        // even if they are security keys too. A security key whose value would not change is not
        // asked about either.
        if (OrvantaPreferences::isBoundToThisMachine(key)) {
            leaveOut << key;
        } else if (OrvantaPreferences::isSecurityKey(key) && changed.contains(key)) {
            securityKeys << key;
            shown << shownSetting(key, value);
        }
    }
    if (securityKeys.isEmpty())
        return leaveOut;
    // There is one question for all the listed keys, so they are taken or left out together. It
    // appears while the import is still pending, before anything from the file has been stored.
    const bool take = dialogs.showConfirmationDialogAndWait(Localization::lang("Import preferences"),
        Localization::lang("The file also changes settings that decide which certificates are trusted, which "
                           "commands run and where the proxy password is sent:")
            + QStringLiteral("\n\n") + shown.join(u'\n') + QStringLiteral("\n\n")
            + Localization::lang("Import them as well? The other settings are imported either way."),
        Localization::lang("Import them as well"), Localization::lang("Leave them out"));
    if (!take)
        leaveOut.unite(QSet<QString>(securityKeys.cbegin(), securityKeys.cend()));
    return leaveOut;
}

} // namespace

void PreferencesDialogViewModel::importPreferences()
{
    FileDialogConfiguration chooser = xmlChooser(m_preferences.getInternalPreferences().lastPreferencesExportPath());
    const std::optional<QString> path = m_dialogService.showFileOpenDialog(chooser);
    if (!path)
        return;
    ::orvanta::preferences::OrvantaPreferences::ImportResult imported;
    try {
        // Reading and storing are separate steps so that the question about security keys fits
        // between them. If the file cannot be read, the exception skips the storing step
        // altogether.
        const auto pending = m_preferences.readImport(*path);
        imported = m_preferences.storeImport(pending, keysToLeaveOut(m_dialogService, m_preferences, pending));
    } catch (...) {
        const QString reason = describe(std::current_exception());
        log()->error("Error while importing preferences: {}", reason.toStdString());
        m_dialogService.showErrorDialogAndWait(Localization::lang("Import preferences"), reason);
        return;
    }
    // Nothing reached the store, so there is nothing to reload, and edits still waiting in the
    // tabs are kept.
    if (imported.taken == 0) {
        m_dialogService.showInformationDialogAndWait(
            Localization::lang("Import preferences"), Localization::lang("No setting of the file was imported."));
        return;
    }
    // The settings are reloaded before the tabs, since setValues copies from the preferences.
    // Edits in the tabs that were not saved are replaced by this.
    reloadGroups();
    setValues();
    // What the reload handed to the running program has taken effect; only
    // the rest waits for a restart.
    const bool restart = std::any_of(
        imported.changed.cbegin(), imported.changed.cend(), &::orvanta::preferences::OrvantaPreferences::needsRestart);
    // A single changed key that needs a restart is enough for the warning. If the import changed
    // no value, the list is empty and the short notice appears.
    if (restart)
        m_dialogService.showWarningDialogAndWait(Localization::lang("Import preferences"), restartSentence());
    else
        m_dialogService.notify(Localization::lang("Preferences recorded."));
}

void PreferencesDialogViewModel::resetPreferences()
{
    const QString title = Localization::lang("Reset preferences");
    if (!m_dialogService.showConfirmationDialogAndWait(title,
            Localization::lang("Are you sure you want to reset all settings to default values?"), title,
            Localization::lang("Cancel"))) {
        return;
    }
    try {
        // The restart notice is reached only if clearing did not throw; otherwise the error dialog
        // takes its place.
        m_preferences.clear();
        m_dialogService.showWarningDialogAndWait(title, restartSentence());
    } catch (...) {
        const QString reason = describe(std::current_exception());
        log()->error("Error while resetting preferences: {}", reason.toStdString());
        m_dialogService.showErrorDialogAndWait(title, reason);
    }
    // These steps run after success and failure alike, because a failed reset may have changed
    // part of the settings. The tabs must forget their file data before setValues, or they could
    // show what they had read earlier.
    reloadGroups();
    for (PreferenceTabViewModel* tab : m_tabs)
        tab->storeReset();
    setValues();
}

} // namespace orvanta::gui::preferencesdialog
