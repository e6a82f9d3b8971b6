#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <functional>

namespace orvanta::common::service {
class VeDialogService;
}
namespace orvanta::preferences {
class OrvantaPreferences;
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
// import and reset the settings.
class PreferencesDialogViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool memoryStick READ memoryStick WRITE setMemoryStick NOTIFY memoryStickChanged)
    Q_PROPERTY(bool isNotMac READ isNotMac WRITE setIsNotMac NOTIFY isNotMacChanged)

public:
    // Asks the user about a switch of portable mode; false cancels it.
    using SwitchConfirmation = std::function<bool(logic::cluster::PortableModeSwitch&)>;

    PreferencesDialogViewModel(common::service::VeDialogService& dialogService,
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
    // Validates every tab, stores them, flushes the store and tells the user;
    // true only when everything was stored.
    bool storeAllSettings();
    void exportPreferences();
    void importPreferences();
    void resetPreferences();

Q_SIGNALS:
    void memoryStickChanged();
    void isNotMacChanged();

private:
    void reloadGroups();

    common::service::VeDialogService& m_dialogService;
    ::orvanta::preferences::OrvantaPreferences& m_preferences;
    QList<PreferenceTabViewModel*> m_tabs;
    logic::cluster::ClusterConfigService* m_clusters = nullptr;
    logic::state::OrvantaStateManager* m_state = nullptr;
    SwitchConfirmation m_confirmSwitch;
    bool m_memoryStick = false;
    bool m_isNotMac;
};

} // namespace orvanta::gui::preferencesdialog
