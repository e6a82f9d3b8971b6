#pragma once

#include "gui/action/SimpleCommand.h"
#include "logic/injector/CoreServices.h"

namespace orvanta::gui::preferencesdialog {

// The main menu's "Preferences": a new dialog with new tabs each time, shown
// modally over the main window.
class ShowPreferencesAction : public action::SimpleCommand
{
public:
    explicit ShowPreferencesAction(logic::injector::CoreServices core)
        : m_core(core)
    { }
    void execute() override;

private:
    logic::injector::CoreServices m_core;
};

} // namespace orvanta::gui::preferencesdialog
