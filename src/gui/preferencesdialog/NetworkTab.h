/*
 * Declares the form widget and offers it, its translated name and its view model through the
 * PreferencesTab interface.
 */
#pragma once

#include "gui/preferencesdialog/NetworkTabViewModel.h"
#include "gui/preferencesdialog/PreferencesServices.h"
#include "gui/preferencesdialog/PreferencesTab.h"

#include <QtWidgets/QFrame>
#include <memory>

namespace Ui {
class NetworkTab;
}

namespace orvanta::gui::preferencesdialog {

// The Network tab's form: update check, proxy and the acceptance of
// certificates that are not trusted.
class NetworkTab : public QFrame, public PreferencesTab
{
    Q_OBJECT

public:
    // The services must include a dialog and a preferences service. The probe and the address are
    // only passed on to the view model.
    NetworkTab(const PreferencesServices& services, NetworkTabViewModel::KeyringProbe keyringProbe,
        QUrl proxyTestAddress, QWidget* parent = nullptr);
    ~NetworkTab() override;

    QString getTabName() const override;
    QWidget* getBuilder() override { return this; }
    PreferenceTabViewModel& getViewModel() override { return *m_viewModel; }
    NetworkTabViewModel& viewModel() const { return *m_viewModel; }

private:
    // A QObject child of this widget. Qt deletes children after the members are destroyed, so m_ui
    // is gone before the model is.
    NetworkTabViewModel* m_viewModel;
    std::unique_ptr<Ui::NetworkTab> m_ui;
};

} // namespace orvanta::gui::preferencesdialog
