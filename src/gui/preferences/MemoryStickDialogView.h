#pragma once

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
// on; Cancel or closing the window cancels the switch.
class MemoryStickDialogView : public util::BaseDialog
{
    Q_OBJECT

public:
    MemoryStickDialogView(logic::cluster::PortableModeSwitch& modeSwitch, QWidget* parent = nullptr);
    ~MemoryStickDialogView() override;

    int selectedCount() const { return m_selectedCount; }

private:
    std::unique_ptr<Ui::MemoryStickDialog> m_ui;
    logic::cluster::PortableModeSwitch& m_switch;
    int m_selectedCount = 0;
};

} // namespace orvanta::gui::preferencesdialog
