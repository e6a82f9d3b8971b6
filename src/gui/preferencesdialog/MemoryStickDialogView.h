#pragma once

#include "gui/preferencesdialog/PreferencesServices.h"
#include "gui/util/BaseDialog.h"

#include <memory>

namespace Ui {
class MemoryStickDialog;
}

namespace orvanta::logic::cluster {
class PortableModeSwitch;
}

namespace orvanta::gui::preferencesdialog {

// Asks before portable mode is switched: which way, the folders the
// configuration will live in, and for each file that exists in both places
// with different content whether the old one replaces it. "Continue" goes
// on; Cancel or closing the window cancels the switch. A click anywhere on a
// file's row checks or unchecks it; "Show" opens a folder through the desktop
// layer, with the user's file browser when one is set.
class MemoryStickDialogView : public util::BaseDialog
{
    Q_OBJECT

public:
    MemoryStickDialogView(
        logic::cluster::PortableModeSwitch& modeSwitch, const PreferencesServices& services, QWidget* parent = nullptr);
    ~MemoryStickDialogView() override;

    int selectedCount() const { return m_selectedCount; }
    // Reveals the folder in the file browser; a failure is logged only.
    void openConfigFileFolder(const QString& folder);

private:
    std::unique_ptr<Ui::MemoryStickDialog> m_ui;
    logic::cluster::PortableModeSwitch& m_switch;
    PreferencesServices m_services;
    int m_selectedCount = 0;
};

} // namespace orvanta::gui::preferencesdialog
