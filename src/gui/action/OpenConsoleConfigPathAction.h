#pragma once

#include "gui/action/SimpleCommand.h"
#include "logic/injector/CoreServices.h"

namespace orvanta::logic::injector {
class CoreServices;
}

namespace orvanta::gui::action {

// Opens a terminal in the folder of the cluster definitions file.
// Always executable; a failure of the desktop is logged and shown.
class OpenConsoleConfigPathAction : public SimpleCommand
{
    Q_OBJECT

public:
    explicit OpenConsoleConfigPathAction(const logic::injector::CoreServices& coreServices, QObject* parent = nullptr);

    void execute() override;

private:
    logic::injector::CoreServices m_coreServices;
};

} // namespace orvanta::gui::action
