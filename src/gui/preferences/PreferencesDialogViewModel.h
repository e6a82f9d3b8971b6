#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>

namespace orvanta::common::service {
class VeDialogService;
}
namespace orvanta::preferences {
class OrvantaPreferences;
}

namespace orvanta::gui::preferencesdialog {

class PreferenceTabViewModel;

// The preferences dialog's logic over its tabs: load, validate and store them
// all, write the store to disk, report what needs a restart, and export,
// import and reset the settings.
class PreferencesDialogViewModel : public QObject
{
    Q_OBJECT

public:
    PreferencesDialogViewModel(common::service::VeDialogService& dialogService,
        ::orvanta::preferences::OrvantaPreferences& preferences, QList<PreferenceTabViewModel*> tabs,
        QObject* parent = nullptr);

    void setValues();
    bool validSettings();
    // Validates every tab, stores them, flushes the store and tells the user;
    // true only when everything was stored.
    bool storeAllSettings();
    void exportPreferences();
    void importPreferences();
    void resetPreferences();
    // Opens the list of all stored settings beside their defaults.
    void showPreferences();

private:
    common::service::VeDialogService& m_dialogService;
    ::orvanta::preferences::OrvantaPreferences& m_preferences;
    QList<PreferenceTabViewModel*> m_tabs;
};

} // namespace orvanta::gui::preferencesdialog
