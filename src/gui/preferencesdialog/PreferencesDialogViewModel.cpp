/*
 * Saves, exports, imports and resets the preferences as chains of steps that alternate between the
 * GUI thread and a worker. A save validates the tabs, may ask about a switch of portable mode,
 * stores the tabs, then runs two worker rounds, storeTabs and writeAll, before tell reports the
 * outcome. An export is a save followed by its own write, and export, import and reset write the
 * settings file through writeReloaded. m_storing is set while a chain runs and turns away a second
 * one. The model may be destroyed between steps, so later ones reach it through a QPointer.
 */
#include "gui/preferencesdialog/PreferencesDialogViewModel.h"

#include "common/desktop/OS.h"
#include "common/file/FileDialogConfiguration.h"
#include "common/file/FileType.h"
#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/preferences/SSLPreferences.h"
#include "common/security/TrustStoreManager.h"
#include "common/service/VeDialogService.h"
#include "gui/preferencesdialog/PreferenceTabViewModel.h"
#include "logic/cluster/ClusterConfigService.h"
#include "logic/cluster/PortableModeSwitch.h"
#include "logic/state/OrvantaStateManager.h"
#include "preferences/InternalPreferences.h"
#include "preferences/OrvantaPreferences.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <algorithm>
#include <optional>

namespace orvanta::gui::preferencesdialog {

using common::file::FileDialogConfiguration;
using common::file::FileFilterConverter;
using common::file::StandardFileType;
using common::localization::Localization;

namespace {

QString savingText()
{
    return Localization::lang("Saving preferences...");
}

QString notRecordedTitle()
{
    return Localization::lang("Preferences not recorded");
}

QString restartSentence()
{
    return Localization::lang("You must restart Orvanta for this to come into effect.");
}

// Rethrows the stored exception to get its type back, which is the only way to read its text. The
// pointer must hold an exception: rethrowing a null one is undefined behaviour.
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

using P = ::orvanta::preferences::OrvantaPreferences;

// Shared by the callbacks of one save, so it lives until the last of them is gone. The model is a
// QPointer and may turn null on the way; the services are plain pointers copied from the model, so
// they have to outlive the save.
struct PreferencesDialogViewModel::Save
{
    QPointer<PreferencesDialogViewModel> model;
    async::TaskRunner runner;
    common::service::VeDialogService* dialogs = nullptr;
    P* preferences = nullptr;
    logic::cluster::ClusterConfigService* clusters = nullptr;
    logic::state::OrvantaStateManager* state = nullptr;
    // Until the settings file has been written on a worker.
    std::shared_ptr<P::DeferredWriteHold> hold;
    // The mode a switch went to.
    std::optional<bool> switchedTo;
    // The removal of the portable file that the switch's new mode asks for.
    QList<P::SideWrite> sideWrites;
    // Gathered from the tabs, the switch and the worker rounds; when tell runs, one entry is
    // enough to make the save end as not stored.
    QStringList problems;
    QStringList restartWarnings;
    // Called by tell only when the save had no problems and the model still exists; may be empty.
    std::function<void()> afterStored;

    // The save ended without storing everything.
    void failed() const
    {
        if (model)
            model->finish(false);
    }
};

namespace {

using Step = std::function<QStringList()>;

// The tabs' background parts, run in order on a worker: the steps that take
// their outcome in.
QList<Step> runAll(const QList<PreferenceTabViewModel::Background>& work)
{
    // The slow work happens in each() itself, and only the returned steps touch the view models
    // afterwards. An empty function would throw here, so the callers leave out tabs without a
    // background part.
    QList<Step> steps;
    for (const auto& each : work)
        steps << each();
    return steps;
}

QStringList takeIn(const QList<Step>& steps)
{
    // The counterpart of runAll for the GUI thread: runs the steps in tab order and joins their
    // lists, so two steps returning one and two problems give a list of three.
    QStringList problems;
    for (const Step& step : steps)
        problems << step();
    return problems;
}

// What the first background part of a save found.
struct Stored
{
    QList<Step> steps;
    // Why the switch of portable mode failed (nothing was moved).
    std::optional<QString> switchFailure;
};

// What the background part of a save found.
struct Written
{
    QStringList problems;
    // The definitions of the new mode, after a switch.
    std::optional<QList<model::cluster::ClusterContext>> clusters;
    // Filled only after a switch, since only then are the tabs asked to read the new mode's files.
    QList<Step> resetSteps;
};

} // namespace

// The portable-mode toggle starts as false and takes the stored value only with the first
// setValues. Until setClusterServices has given a cluster service, no switch can be made.
PreferencesDialogViewModel::PreferencesDialogViewModel(async::TaskRunner runner,
    common::service::VeDialogService& dialogService, ::orvanta::preferences::OrvantaPreferences& preferences,
    QList<PreferenceTabViewModel*> tabs, QObject* parent)
    : QObject(parent)
    , m_runner(std::move(runner))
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

// Changes the toggle alone. The stored mode stays as it is, and the difference between the two is
// what store later reads as a request to switch.
void PreferencesDialogViewModel::setMemoryStick(bool value)
{
    if (value == m_memoryStick)
        return;
    m_memoryStick = value;
    Q_EMIT memoryStickChanged();
}

// Without a cluster service the definitions could not be moved along with the mode, so the switch
// is not offered.
bool PreferencesDialogViewModel::memoryStickModeAllowed() const
{
    return m_clusters != nullptr && m_preferences.isMemoryStickModeAllowed();
}

// The exception is caught inside the lambda, so a reload that fails neither ends the import or
// reset that asked for it nor loses the list of kept writes.
QList<P::SideWrite> PreferencesDialogViewModel::reloadGroups()
{
    return m_preferences.keepSideWrites([this] {
        try {
            m_preferences.reloadGroups();
        } catch (const std::exception& e) {
            log()->warn("Could not reload the settings: {}", e.what());
        }
    });
}

void PreferencesDialogViewModel::setValues()
{
    // Puts the toggle back to the stored mode, dropping a change that was not saved.
    setMemoryStick(m_preferences.getInternalPreferences().memoryStickMode());
    for (PreferenceTabViewModel* tab : m_tabs)
        tab->setValues();
}

bool PreferencesDialogViewModel::validSettings()
{
    // Stops at the first tab that refuses, so the tabs after it are not validated in this round.
    for (PreferenceTabViewModel* tab : m_tabs) {
        if (!tab->validateSettings())
            return false;
    }
    return true;
}

void PreferencesDialogViewModel::storeAllSettings()
{
    store({});
}

// Decides between three ways: no change of mode, a switch without a question, and a switch the
// user has to confirm. The step given as afterStored is dropped when the save is refused, declined
// or fails.
void PreferencesDialogViewModel::store(std::function<void()> afterStored)
{
    if (m_storing)
        return;
    if (!validSettings()) {
        // Emitted directly and not through finish, because m_storing has not been set yet at this
        // point.
        Q_EMIT storeFinished(false);
        return;
    }
    const bool toPortable = m_memoryStick;
    // Only a toggle that differs from the stored mode asks for a switch. With stored false and
    // toggle true, toPortable is true and the files move to the portable place; with both true the
    // tabs are simply stored.
    if (toPortable == m_preferences.getInternalPreferences().memoryStickMode() || m_clusters == nullptr) {
        storeTabs(nullptr, std::move(afterStored));
        return;
    }
    const auto& environment = m_preferences.environment();
    auto modeSwitch = std::make_shared<logic::cluster::PortableModeSwitch>(
        toPortable, environment.binaryDirectory, environment.sslDirectory, *m_clusters);
    if (!m_confirmSwitch) {
        storeTabs(std::move(modeSwitch), std::move(afterStored));
        return;
    }
    // The answer may come much later, so the flag is set while the question is open; otherwise a
    // second save or an import could start behind it.
    m_storing = true;
    QPointer<PreferencesDialogViewModel> self(this);
    // The callback holds modeSwitch by shared pointer, which keeps the switch alive until the
    // answer has been given, as the confirmation is promised.
    m_confirmSwitch(*modeSwitch, [self, modeSwitch, afterStored = std::move(afterStored)](bool confirmed) {
        if (!self)
            return;
        // Cleared for the declined case, where nothing else would release it; storeTabs sets it
        // again once the tabs have been stored.
        self->m_storing = false;
        // Declining (or closing the question) cancels the whole save.
        if (confirmed)
            self->storeTabs(modeSwitch, afterStored);
        else
            Q_EMIT self->storeFinished(false);
    });
}

void PreferencesDialogViewModel::storeTabs(
    std::shared_ptr<logic::cluster::PortableModeSwitch> modeSwitch, std::function<void()> afterStored)
{
    auto save = std::make_shared<Save>();
    save->model = this;
    save->runner = m_runner;
    save->dialogs = &m_dialogService;
    save->preferences = &m_preferences;
    save->clusters = m_clusters;
    save->state = m_state;
    // Taken before the first tab stores anything, so that the deferred write does not run between
    // the tabs' changes and the worker rounds. It stays in the shared Save and is let go in tell.
    save->hold = m_preferences.holdDeferredWrite();
    save->afterStored = std::move(afterStored);
    QList<PreferenceTabViewModel::Background> background;
    for (PreferenceTabViewModel* tab : m_tabs) {
        // A tab stores its plain values at once, on the GUI thread, and may hand back a part for
        // the worker. Problems found already are kept and do not stop the other tabs.
        PreferenceTabViewModel::Stored stored = tab->storeSettings();
        save->problems << stored.problems;
        if (stored.background)
            background << std::move(stored.background);
    }
    m_storing = true;
    // The tabs' files first: a switch copies the trust store they wrote.
    m_runner.runOutliving(
        savingText(),
        [background, modeSwitch, preferences = &m_preferences] {
            Stored stored;
            stored.steps = runAll(background);
            QString reason;
            if (modeSwitch && !modeSwitch->execute(&reason)) {
                // The reason travels back as a value, because the error dialog has to be shown on
                // the GUI thread.
                stored.switchFailure = reason;
                // What the tabs stored stays, as without a switch.
                preferences->syncSettings();
            }
            return stored;
        },
        [save, modeSwitch](const Stored& stored) {
            // The steps run before the tabs are asked for restart warnings, so a tab has its
            // background outcome by then.
            save->problems << takeIn(stored.steps);
            if (save->model) {
                for (PreferenceTabViewModel* tab : save->model->m_tabs)
                    save->restartWarnings << tab->getRestartWarnings();
            }
            if (!modeSwitch) {
                writeAll(save);
                return;
            }
            // From here on the switch's files have been dealt with, but the stored mode still is
            // the old one; it changes only after a successful execute, so a failed copy leaves the
            // setting and the files in agreement.
            const bool toPortable = modeSwitch->toPortable();
            if (stored.switchFailure) {
                // Nothing was moved: the mode stays as it was.
                save->dialogs->showErrorDialog(Localization::lang("Memory Stick (portable) Mode"),
                    Localization::lang("Could not copy file(s); Check logs for more details.") + QStringLiteral("\n")
                        + *stored.switchFailure);
                if (save->model) {
                    // The toggle goes back to the mode still in force: a failed switch to portable
                    // has toPortable true, so the toggle becomes false. Without this the next save
                    // would try the same switch again.
                    save->model->setMemoryStick(!toPortable);
                    save->model->finish(false);
                }
                return;
            }
            // Storing the mode can ask for the removal of a file. keepSideWrites collects that
            // work instead of doing it here, and writeAll carries it out on the worker.
            save->sideWrites = save->preferences->keepSideWrites([&] {
                try {
                    save->preferences->getInternalPreferences().setMemoryStickMode(toPortable);
                } catch (const std::exception& e) {
                    save->problems << QString::fromUtf8(e.what());
                }
            });
            // Set even when storing the mode reported a problem, so writeAll still reads the files
            // of the mode the switch moved to.
            save->switchedTo = toPortable;
            writeAll(save);
        },
        notRecordedTitle(), [save](std::exception_ptr) { save->failed(); });
}

// The second worker round. What needs the preference groups, the tabs or a translation is fetched
// here on the GUI thread and copied into the worker's lambda, which therefore does not touch the
// Save or the model.
void PreferencesDialogViewModel::writeAll(const std::shared_ptr<Save>& save)
{
    // The trust store's place follows the mode now stored.
    const QString truststore
        = save->switchedTo ? save->preferences->getSSLPreferences().getTruststorePath() : QString();
    // After a switch the tabs read again what the new mode's files hold.
    QList<PreferenceTabViewModel::Background> resets;
    // storeReset must come after the new mode has been stored. A tab with nothing to read returns
    // an empty function and is left out.
    if (save->switchedTo && save->model) {
        for (PreferenceTabViewModel* tab : save->model->m_tabs) {
            if (auto reset = tab->storeReset())
                resets << std::move(reset);
        }
    }
    save->runner.runOutliving(
        savingText(),
        [preferences = save->preferences, clusters = save->clusters, switchedTo = save->switchedTo, truststore,
            sideWrites = save->sideWrites, resets,
            notWritten = Localization::lang("The settings could not be written to disk; see the log for details.")] {
            Written written;
            // Done before the flush, so the settings file is written after the kept writes.
            P::doSideWrites(sideWrites);
            if (switchedTo) {
                // The new mode may have no trust store yet. Opening one for editing and flushing
                // it creates the file; an existing one is left as it is.
                if (!QFileInfo::exists(truststore)) {
                    if (auto store = common::security::TrustStoreManager::openForEditing(truststore)) {
                        if (const auto flushed = store->flush(); !flushed)
                            written.problems << flushed.error;
                    }
                }
                // Read on the worker but only handed over as a value: the list that the window
                // shows is replaced in the callback, on the GUI thread.
                written.clusters = clusters->getSavedClusterConfigs(*switchedTo);
                written.resetSteps = runAll(resets);
            }
            if (!preferences->flush())
                written.problems << notWritten;
            return written;
        },
        [save](const Written& written) {
            save->problems << written.problems;
            if (written.clusters && save->state)
                save->state->getAllClusterConfigs().setAll(*written.clusters);
            takeIn(written.resetSteps);
            tell(save);
        },
        notRecordedTitle(), [save](std::exception_ptr) { save->failed(); });
}

// Reports in a fixed order: restart warnings, then problems or success. The warnings appear even
// when something failed, since the other settings were stored all the same.
void PreferencesDialogViewModel::tell(const std::shared_ptr<Save>& save)
{
    PreferencesDialogViewModel* model = save->model.data();
    // The settings file has been written.
    save->hold.reset();
    if (!save->restartWarnings.isEmpty()) {
        save->dialogs->showWarningDialog(Localization::lang("Restart required"),
            save->restartWarnings.join(QStringLiteral(",\n")) + QStringLiteral("\n\n") + restartSentence());
    }
    // Runs before finish, so whoever receives storeFinished finds the tabs already showing the
    // stored values.
    if (model)
        model->setValues();
    if (!save->problems.isEmpty()) {
        save->dialogs->showErrorDialog(notRecordedTitle(),
            Localization::lang("Some settings could not be stored:") + QStringLiteral("\n")
                + save->problems.join(u'\n'));
        if (model)
            model->finish(false);
        return;
    }
    save->dialogs->notify(Localization::lang("Preferences recorded."));
    if (model) {
        // finish comes first because it clears m_storing; the step after it, such as exportTo,
        // sets the flag again for its own work.
        model->finish(true);
        if (save->afterStored)
            save->afterStored();
    }
}

// The flag is cleared before the signal, so a receiver can start a new save or exchange directly
// from its slot.
void PreferencesDialogViewModel::finish(bool stored)
{
    m_storing = false;
    Q_EMIT storeFinished(stored);
}

namespace {

FileDialogConfiguration xmlChooser(const QString& lastPath)
{
    // An empty path means that none was remembered; the chooser then gets no initial directory
    // instead of an empty one.
    std::optional<QString> folder;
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
    if (m_storing)
        return;
    FileDialogConfiguration chooser = xmlChooser(m_preferences.getInternalPreferences().lastPreferencesExportPath());
    const std::optional<QString> path = m_dialogService.showFileSaveDialog(chooser);
    if (!path)
        return;
    // The export writes the stored preferences, so the edits in the dialog are saved first. If
    // that save fails or is declined, the step is dropped and no file is written.
    store([self = QPointer<PreferencesDialogViewModel>(this), path = *path] {
        if (self)
            self->exportTo(path);
    });
}

void PreferencesDialogViewModel::exportTo(const QString& path)
{
    // No check of the flag is needed: this runs straight after the finish of the save before it.
    m_storing = true;
    auto hold = m_preferences.holdDeferredWrite();
    QPointer<PreferencesDialogViewModel> self(this);
    m_runner.runOutliving(
        savingText(),
        [preferences = &m_preferences, path]() -> std::optional<QString> {
            // The exception is turned into a value on the worker, so an export that fails arrives
            // in the normal callback with its reason; a missing value means success.
            try {
                preferences->exportPreferences(path);
                return std::nullopt;
            } catch (...) {
                const QString reason = describe(std::current_exception());
                log()->warn("{}", reason.toStdString());
                return reason;
            }
        },
        [self, preferences = &m_preferences, dialogs = &m_dialogService, hold, path](
            const std::optional<QString>& failure) {
            if (failure) {
                dialogs->showErrorDialog(Localization::lang("Export preferences"), *failure);
                if (self)
                    self->finishExchange();
                return;
            }
            // Remembered only after a successful export, and even when the dialog has gone by
            // then.
            preferences->getInternalPreferences().setLastPreferencesExportPath(path);
            // The path just stored reaches the file on a worker too.
            if (self)
                self->writeReloaded(hold, {}, false, {});
        },
        QString(),
        [self](std::exception_ptr) {
            if (self)
                self->finishExchange();
        });
}

namespace {

// One imported setting as the question shows it: on one line, cut short.
QString shownSetting(const QString& key, const QString& value)
{
    // Counted in UTF-16 units: a value of 200 shows its first 120 followed by three dots, and one
    // of exactly 120 is shown whole.
    constexpr qsizetype kShownLength = 120;
    QString shown;
    for (const QChar c : value)
        shown += c.isPrint() || c.isSurrogate() ? c : u' ';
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
    // Security keys are asked about only when their value would change. A file with one
    // machine-bound key, one changed security key and one unchanged one leaves out the first, asks
    // about the second and lets the third through.
    const QStringList changed = preferences.changedBy(pending);
    for (const auto& [key, value] : pending.entries) {
        if (OrvantaPreferences::isBoundToThisMachine(key)) {
            leaveOut << key;
        } else if (OrvantaPreferences::isSecurityKey(key) && changed.contains(key)) {
            securityKeys << key;
            shown << shownSetting(key, value);
        }
    }
    if (securityKeys.isEmpty())
        return leaveOut;
    const bool take = dialogs.showConfirmationDialogAndWait(Localization::lang("Import preferences"),
        Localization::lang("The file also changes settings that decide which certificates are trusted, which "
                           "commands run and where the proxy password is sent:")
            + QStringLiteral("\n\n") + shown.join(u'\n') + QStringLiteral("\n\n")
            + Localization::lang("Import them as well? The other settings are imported either way."),
        Localization::lang("Import them as well"), Localization::lang("Leave them out"));
    // Adds to the machine-bound keys, which stay out whatever the answer is.
    if (!take)
        leaveOut.unite(QSet<QString>(securityKeys.cbegin(), securityKeys.cend()));
    return leaveOut;
}

} // namespace

void PreferencesDialogViewModel::importPreferences()
{
    if (m_storing)
        return;
    FileDialogConfiguration chooser = xmlChooser(m_preferences.getInternalPreferences().lastPreferencesExportPath());
    const std::optional<QString> path = m_dialogService.showFileOpenDialog(chooser);
    if (!path)
        return;
    // Stays set while the file is read, while the question is open and until the settings are
    // written; the failure paths release it through finishExchange.
    m_storing = true;
    QPointer<PreferencesDialogViewModel> self(this);
    const QString title = Localization::lang("Import preferences");
    m_runner.runOutliving(
        savingText(), [preferences = &m_preferences, path = *path] { return preferences->readImport(path); },
        [self](const P::PendingImport& pending) {
            // The question about the security keys waits for its answer, so it
            // is asked from the event loop, not from inside the task's answer.
            QTimer::singleShot(0, self, [self, pending] {
                if (self)
                    self->storeImported(pending);
            });
        },
        QString(),
        [self, dialogs = &m_dialogService, title](std::exception_ptr error) {
            const QString reason = describe(error);
            log()->error("Error while importing preferences: {}", reason.toStdString());
            dialogs->showErrorDialog(title, reason);
            if (self)
                self->finishExchange();
        });
}

void PreferencesDialogViewModel::storeImported(const P::PendingImport& pending)
{
    const QString title = Localization::lang("Import preferences");
    // Held from before the question until the worker has synced the settings. An early return lets
    // it go with the local variable.
    auto hold = m_preferences.holdDeferredWrite();
    P::ImportResult imported;
    try {
        // The question about the security keys waits for its answer: what is stored depends on it.
        QPointer<PreferencesDialogViewModel> self(this);
        const QSet<QString> leaveOut = keysToLeaveOut(m_dialogService, m_preferences, pending);
        // The question runs an event loop while it waits, so the dialog can be destroyed under it.
        // Nothing has been stored yet, and members must not be used any more.
        if (!self)
            return;
        imported = m_preferences.storeImport(pending, leaveOut);
    } catch (...) {
        const QString reason = describe(std::current_exception());
        log()->error("Error while importing preferences: {}", reason.toStdString());
        m_dialogService.showErrorDialog(title, reason);
        finishExchange();
        return;
    }
    // Happens for an empty file or when all its keys were left out. Nothing changed, so neither a
    // reload nor a write follows.
    if (imported.taken == 0) {
        m_dialogService.showInformationDialog(title, Localization::lang("No setting of the file was imported."));
        finishExchange();
        return;
    }
    auto sideWrites = reloadGroups();
    // The tabs are filled here, after the reload, because writeReloaded is called without
    // resetting them and then skips setValues.
    setValues();
    // What the reload handed to the running program has taken effect; only
    // the rest waits for a restart.
    const bool restart = std::any_of(imported.changed.cbegin(), imported.changed.cend(), &P::needsRestart);
    writeReloaded(std::move(hold), std::move(sideWrites), false, [dialogs = &m_dialogService, title, restart] {
        if (restart)
            dialogs->showWarningDialog(title, restartSentence());
        else
            dialogs->notify(Localization::lang("Preferences recorded."));
    });
}

void PreferencesDialogViewModel::resetPreferences()
{
    if (m_storing)
        return;
    const QString title = Localization::lang("Reset preferences");
    if (!m_dialogService.showConfirmationDialogAndWait(title,
            Localization::lang("Are you sure you want to reset all settings to default values?"), title,
            Localization::lang("Cancel"))) {
        return;
    }
    m_storing = true;
    auto hold = m_preferences.holdDeferredWrite();
    // Built here, on the GUI thread: the reset reads the trust store's place from it.
    m_preferences.getSSLPreferences();
    QPointer<PreferencesDialogViewModel> self(this);
    m_runner.runOutliving(
        savingText(),
        [preferences = &m_preferences]() -> std::optional<QString> {
            try {
                // clear runs on the worker, and its exception comes back as text in the same way
                // as for an export.
                preferences->clear();
                return std::nullopt;
            } catch (...) {
                const QString reason = describe(std::current_exception());
                log()->error("Error while resetting preferences: {}", reason.toStdString());
                return reason;
            }
        },
        [self, dialogs = &m_dialogService, title, hold](const std::optional<QString>& failure) {
            if (failure)
                dialogs->showErrorDialog(title, *failure);
            else
                dialogs->showWarningDialog(title, restartSentence());
            // Reloads after a failure too, so that the dialog shows what the store now holds and
            // not the values from before the attempt.
            if (self)
                self->reloadAfterReset(hold);
        },
        QString(),
        [self, hold](std::exception_ptr) {
            if (self)
                self->reloadAfterReset(hold);
        });
}

void PreferencesDialogViewModel::reloadAfterReset(std::shared_ptr<P::DeferredWriteHold> hold)
{
    // reloadGroups runs as an argument, thus before writeReloaded asks the tabs for their reset
    // parts, which then start from the reloaded groups.
    writeReloaded(std::move(hold), reloadGroups(), true, {});
}

// The common end of export, import and reset. The worker's lambda owns a share of the hold, so the
// deferred write stays back until the settings have been synced.
void PreferencesDialogViewModel::writeReloaded(std::shared_ptr<P::DeferredWriteHold> hold,
    QList<P::SideWrite> sideWrites, bool resetTabs, std::function<void()> then)
{
    QList<PreferenceTabViewModel::Background> resets;
    if (resetTabs) {
        for (PreferenceTabViewModel* tab : m_tabs) {
            if (auto reset = tab->storeReset())
                resets << std::move(reset);
        }
    }
    QPointer<PreferencesDialogViewModel> self(this);
    // Used for success and failure alike; a failed task passes no steps. The message in then is
    // shown even if the dialog has gone, and finishExchange comes last so that the flag covers the
    // whole chain.
    const auto done = [self, then, resetTabs](const QList<Step>& steps) {
        takeIn(steps);
        if (self && resetTabs)
            self->setValues();
        if (then)
            then();
        if (self)
            self->finishExchange();
    };
    m_runner.runOutliving(
        savingText(),
        [preferences = &m_preferences, hold, sideWrites, resets] {
            P::doSideWrites(sideWrites);
            const QList<Step> steps = runAll(resets);
            preferences->syncSettings();
            return steps;
        },
        done, QString(), [done](std::exception_ptr) { done({}); });
}

// The counterpart of finish for exchanges. An export that gets past its save emits both signals,
// first storeFinished(true) and later exchangeFinished.
void PreferencesDialogViewModel::finishExchange()
{
    m_storing = false;
    Q_EMIT exchangeFinished();
}

} // namespace orvanta::gui::preferencesdialog
