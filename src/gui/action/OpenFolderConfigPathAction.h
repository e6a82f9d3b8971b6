#pragma once

#include "gui/action/SimpleCommand.h"
#include "logic/injector/CoreServices.h"

namespace orvanta::logic::injector {
class CoreServices;
}

namespace orvanta::gui::action {

// Opens the file browser with the cluster definitions file selected.
// Always executable; a failure of the desktop is logged and shown.
class OpenFolderConfigPathAction : public SimpleCommand
{
    Q_OBJECT

public:
    explicit OpenFolderConfigPathAction(const logic::injector::CoreServices& coreServices, QObject* parent = nullptr);

    void execute() override;

private:
    logic::injector::CoreServices m_coreServices;
};

} // namespace orvanta::gui::action
