#include "gui/help/HelpAction.h"

#include "common/buildinfo/BuildInfo.h"
#include "common/desktop/VeDesktop.h"
#include "logic/injector/CoreServices.h"

namespace orvanta::gui::help {

HelpAction::HelpAction(HelpFile helpFile, const logic::injector::CoreServices& coreServices, QObject* parent)
    : action::SimpleCommand(parent)
    , m_helpFile(helpFile)
    , m_coreServices(coreServices)
{ }

QString HelpAction::address() const
{
    return m_coreServices.getBuildInfo()->getSupportUrl().value_or(QString()) + helpFilePage(m_helpFile);
}

void HelpAction::execute()
{
    m_coreServices.getVeDesktop()->openBrowserShowPopup(address(), *m_coreServices.getDialogService());
}

} // namespace orvanta::gui::help
