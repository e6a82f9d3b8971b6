/*
 * Joins the support address and the page of one help file, and hands the result to the browser
 * opener together with the dialog service.
 */
#include "gui/help/HelpAction.h"

#include "common/buildinfo/BuildInfo.h"
#include "common/desktop/VeDesktop.h"

namespace orvanta::gui::help {

HelpAction::HelpAction(HelpFile helpFile, const HelpServices& services, QObject* parent)
    : action::SimpleCommand(parent)
    , m_helpFile(helpFile)
    , m_services(services)
{ }

QString HelpAction::address() const
{
    // CONTENTS has an empty page part, so its address is the support address itself; a missing
    // support address counts as empty text.
    return m_services.getBuildInfo()->getSupportUrl().value_or(QString()) + helpFilePage(m_helpFile);
}

void HelpAction::execute()
{
    m_services.getVeDesktop()->openBrowserShowPopup(address(), *m_services.getDialogService());
}

} // namespace orvanta::gui::help
