#pragma once

#include "gui/action/SimpleCommand.h"
#include "logic/injector/CoreServices.h"

namespace orvanta::logic::injector {
class CoreServices;
}

namespace orvanta::gui::help {

// Opens an address in the browser; when no browser opens, the address goes
// to the clipboard and the user is told. Always executable.
class OpenBrowserAction : public action::SimpleCommand
{
    Q_OBJECT

public:
    OpenBrowserAction(QString address, const logic::injector::CoreServices& coreServices, QObject* parent = nullptr);

    QString address() const { return m_address; }
    void execute() override;

private:
    QString m_address;
    logic::injector::CoreServices m_coreServices;
};

} // namespace orvanta::gui::help
