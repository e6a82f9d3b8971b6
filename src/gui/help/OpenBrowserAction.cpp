#include "gui/help/OpenBrowserAction.h"

#include "common/desktop/VeDesktop.h"

namespace orvanta::gui::help {

OpenBrowserAction::OpenBrowserAction(QString address, const HelpServices& services, QObject* parent)
    : action::SimpleCommand(parent)
    , m_address(std::move(address))
    , m_services(services)
{ }

void OpenBrowserAction::execute()
{
    m_services.getVeDesktop()->openBrowserShowPopup(m_address, *m_services.getDialogService());
}

} // namespace orvanta::gui::help
