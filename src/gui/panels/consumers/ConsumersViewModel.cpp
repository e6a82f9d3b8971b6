/*
 * Connects the consumer groups pane to the state store's list for one cluster and starts the
 * background reload.
 */
#include "gui/panels/consumers/ConsumersViewModel.h"

#include "gui/panels/consumers/RefreshConsumersTask.h"

namespace orvanta::gui::panels::consumers {

// m_consumers is read through m_services and m_cluster because the parameters have already been
// moved into the base class.
ConsumersViewModel::ConsumersViewModel(
    Services services, model::cluster::ClusterContext cluster, async::TaskRunner& runner, QObject* parent)
    : ConsumerGroupsPaneViewModel(std::move(services), std::move(cluster), runner, parent)
    , m_consumers(m_services.getStateManager()->getClusterConsumers(m_cluster))
{ }

void ConsumersViewModel::refreshConsumers()
{
    RefreshConsumersTask::go(m_services, m_runner, this, m_services.getDialogService(), m_cluster);
}

} // namespace orvanta::gui::panels::consumers
