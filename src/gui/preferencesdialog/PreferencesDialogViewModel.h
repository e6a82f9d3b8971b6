#pragma once

#include "gui/async/ViewTask.h"
#include "preferences/OrvantaPreferences.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace orvanta::common::service {
class VeDialogService;
}
namespace orvanta::logic::cluster {
class ClusterConfigService;
class PortableModeSwitch;
} // namespace orvanta::logic::cluster
namespace orvanta::logic::state {
class OrvantaStateManager;
}

namespace orvanta::gui::preferencesdialog {

class PreferenceTabViewModel;

// The preferences dialog's logic over its tabs: load, validate and store them
// all, write the store to disk, report what needs a restart, and export,
// import and reset the settings. The questions and the changes of the
// preference groups happen on the GUI thread; what reads or writes files or
// the keyring runs through the runner, and the settings' own deferred write
// is held back meanwhile, so that the file is written on a worker.
class PreferencesDialogViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool memoryStick READ memoryStick WRITE setMemoryStick NOTIFY memoryStickChanged)
    Q_PROPERTY(bool isNotMac READ isNotMac WRITE setIsNotMac NOTIFY isNotMacChanged)

public:
    // Asks the user about a switch of portable mode, now or later, and gives
    // the answer to `answer`; false cancels the save. The switch lives until
    // the answer has been given.
    using SwitchConfirmation
        = std::function<void(logic::cluster::PortableModeSwitch& modeSwitch, std::function<void(bool)> answer)>;

    // The runner carries the writes of a save (the files of a portable-mode
    // switch, the settings file) under its mask.
    PreferencesDialogViewModel(async::TaskRunner runner, common::service::VeDialogService& dialogService,
        ::orvanta::preferences::OrvantaPreferences& preferences, QList<PreferenceTabViewModel*> tabs,
        QObject* parent = nullptr);

    // What a switch of portable mode needs: where the cluster definitions
    // are kept and the list of them the window shows (may be absent).
    void setClusterServices(logic::cluster::ClusterConfigService* clusters, logic::state::OrvantaStateManager* state)
    {
        m_clusters = clusters;
        m_state = state;
    }
    void setSwitchConfirmation(SwitchConfirmation confirmation) { m_confirmSwitch = std::move(confirmation); }

    // The portable-mode toggle; stored (and the files moved) on Save.
    bool memoryStick() const { return m_memoryStick; }
    void setMemoryStick(bool value);
    bool memoryStickModeAllowed() const;
    // False on macOS, where import, export, the stored-settings list and the
    // portable-mode toggle are not offered.
    bool isNotMac() const { return m_isNotMac; }
    void setIsNotMac(bool value);
    static bool isNotMacOs(const QString& osName) { return !osName.toLower().startsWith(QLatin1String("mac")); }

    void setValues();
    bool validSettings();
    // Validates every tab and asks about a switch of portable mode, then
    // stores the tabs; the switch's files and the settings file are written
    // in the background, and the user is told. Returns at once; storeFinished
    // tells the outcome, true only when everything was stored. A call while
    // a save runs is ignored.
    void storeAllSettings();
    // A save, an export, an import or a reset runs; a call of another is
    // ignored meanwhile.
    bool storing() const { return m_storing; }
    // Each returns at once; its files are written and read in the background.
    void exportPreferences();
    void importPreferences();
    void resetPreferences();

Q_SIGNALS:
    void memoryStickChanged();
    void isNotMacChanged();
    void storeFinished(bool stored);
    // An export, an import or a reset has ended (shown or not).
    void exchangeFinished();

private:
    // One save after its questions: what it found and what follows it; the
    // steps after the dialog has gone still store and tell.
    struct Save;

    // Reloads the groups the dialog edits; what that writes to the keyring
    // is returned for a worker.
    QList<::orvanta::preferences::OrvantaPreferences::SideWrite> reloadGroups();
    // storeAllSettings, with a step after a successful save.
    void store(std::function<void()> afterStored);
    void storeTabs(std::shared_ptr<logic::cluster::PortableModeSwitch> modeSwitch, std::function<void()> afterStored);
    // The settings file, and after a switch the trust store and the list of
    // the new mode's definitions, are written and read on a worker.
    static void writeAll(const std::shared_ptr<Save>& save);
    static void tell(const std::shared_ptr<Save>& save);
    void finish(bool stored);
    // The steps of an export, an import and a reset.
    void exportTo(const QString& path);
    void storeImported(const ::orvanta::preferences::OrvantaPreferences::PendingImport& pending);
    void reloadAfterReset(std::shared_ptr<::orvanta::preferences::OrvantaPreferences::DeferredWriteHold> hold);
    // After an import or a reset: the kept keyring writes and the settings
    // file on a worker, then the tabs take the stored values and `then` tells.
    void writeReloaded(std::shared_ptr<::orvanta::preferences::OrvantaPreferences::DeferredWriteHold> hold,
        QList<::orvanta::preferences::OrvantaPreferences::SideWrite> sideWrites, bool resetTabs,
        std::function<void()> then);
    void finishExchange();

    async::TaskRunner m_runner;
    common::service::VeDialogService& m_dialogService;
    ::orvanta::preferences::OrvantaPreferences& m_preferences;
    QList<PreferenceTabViewModel*> m_tabs;
    logic::cluster::ClusterConfigService* m_clusters = nullptr;
    logic::state::OrvantaStateManager* m_state = nullptr;
    SwitchConfirmation m_confirmSwitch;
    bool m_memoryStick = false;
    bool m_isNotMac;
    bool m_storing = false;
};

} // namespace orvanta::gui::preferencesdialog
