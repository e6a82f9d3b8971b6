#pragma once

#include "gui/action/SimpleCommand.h"
#include "gui/help/HelpServices.h"

namespace orvanta::gui::help {

// Opens an address in the browser; when no browser opens, the address goes
// to the clipboard and the user is told. Always executable.
class OpenBrowserAction : public action::SimpleCommand
{
    Q_OBJECT

public:
    OpenBrowserAction(QString address, const HelpServices& services, QObject* parent = nullptr);

    QString address() const { return m_address; }
    void execute() override;

private:
    QString m_address;
    HelpServices m_services;
};

} // namespace orvanta::gui::help
