#include "gui/help/SearchForUpdateAction.h"

#include "common/buildinfo/BuildInfo.h"
#include "logic/injector/CoreServices.h"

namespace orvanta::gui::help {

SearchForUpdateAction::SearchForUpdateAction(const logic::injector::CoreServices& coreServices, QObject* parent)
    : action::SimpleCommand(parent)
    , m_coreServices(coreServices)
{ }

void SearchForUpdateAction::execute()
{
    auto* worker = new VersionWorker(m_coreServices.getBuildInfo()->getVersion(), m_coreServices, this);
    if (m_fetcher)
        worker->setFetcher(m_fetcher);
    worker->manualCheckForNewVersionAsync();
}

} // namespace orvanta::gui::help
