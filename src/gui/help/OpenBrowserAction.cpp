#include "gui/help/OpenBrowserAction.h"

#include "common/desktop/VeDesktop.h"
#include "logic/injector/CoreServices.h"

namespace orvanta::gui::help {

OpenBrowserAction::OpenBrowserAction(
    QString address, const logic::injector::CoreServices& coreServices, QObject* parent)
    : action::SimpleCommand(parent)
    , m_address(std::move(address))
    , m_coreServices(coreServices)
{ }

void OpenBrowserAction::execute()
{
    m_coreServices.getVeDesktop()->openBrowserShowPopup(m_address, *m_coreServices.getDialogService());
}

} // namespace orvanta::gui::help
