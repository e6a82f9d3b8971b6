#include "gui/help/SearchForUpdateAction.h"

#include "common/buildinfo/BuildInfo.h"

namespace orvanta::gui::help {

SearchForUpdateAction::SearchForUpdateAction(const HelpServices& services, QObject* parent)
    : action::SimpleCommand(parent)
    , m_services(services)
{ }

void SearchForUpdateAction::execute()
{
    auto* worker = new VersionWorker(m_services.getBuildInfo()->getVersion(), m_services, this);
    if (m_fetcher)
        worker->setFetcher(m_fetcher);
    worker->manualCheckForNewVersionAsync();
}

} // namespace orvanta::gui::help
