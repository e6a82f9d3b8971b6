#include "gui/panels/consumers/ConsumersViewModel.h"

#include "gui/panels/consumers/RefreshConsumersTask.h"

namespace orvanta::gui::panels::consumers {

ConsumersViewModel::ConsumersViewModel(logic::injector::CoreServices core, model::cluster::ClusterContext cluster,
    async::TaskRunner& runner, QObject* parent)
    : ConsumerGroupsPaneViewModel(std::move(core), std::move(cluster), runner, parent)
    , m_consumers(m_core.getStateManager()->getClusterConsumers(m_cluster))
{ }

void ConsumersViewModel::refreshConsumers()
{
    RefreshConsumersTask::go(m_runner, this, m_core.getDialogService(), m_cluster);
}

} // namespace orvanta::gui::panels::consumers
