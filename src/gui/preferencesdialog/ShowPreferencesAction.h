#pragma once

#include "gui/action/SimpleCommand.h"
#include "gui/preferencesdialog/PreferencesServices.h"

namespace orvanta::logic::injector {
class CoreServices;
}

namespace orvanta::gui::preferencesdialog {

// The main menu's "Preferences": a new dialog with new tabs each time, shown
// modally over the main window. The dialog's registration: with its header,
// the one file of the dialog that names the core services, whose share it
// hands on as the PreferencesServices.
class ShowPreferencesAction : public action::SimpleCommand
{
public:
    explicit ShowPreferencesAction(const logic::injector::CoreServices& core);
    void execute() override;

private:
    PreferencesServices m_services;
};

} // namespace orvanta::gui::preferencesdialog
