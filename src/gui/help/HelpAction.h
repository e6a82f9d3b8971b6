#pragma once

#include "gui/action/SimpleCommand.h"
#include "gui/help/HelpFile.h"
#include "gui/help/HelpServices.h"

namespace orvanta::gui::help {

// Opens the support address followed by the help file's page in the browser.
class HelpAction : public action::SimpleCommand
{
    Q_OBJECT

public:
    HelpAction(HelpFile helpFile, const HelpServices& services, QObject* parent = nullptr);

    // The support address of the build information and the page.
    QString address() const;
    void execute() override;

private:
    HelpFile m_helpFile;
    HelpServices m_services;
};

} // namespace orvanta::gui::help
