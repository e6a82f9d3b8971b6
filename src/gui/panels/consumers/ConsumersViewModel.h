#pragma once

#include "gui/panels/consumers/ConsumerGroupsPaneViewModel.h"
#include "gui/panels/consumers/ConsumersPanel.h"

namespace orvanta::gui::panels::consumers {

// The consumer groups panel of one cluster. It keeps no list of its own: the
// groups and the selected group are the state store's values of the cluster.
class ConsumersViewModel : public ConsumerGroupsPaneViewModel
{
    Q_OBJECT

public:
    using List = logic::state::OrvantaStateManager::List<pt::model::InternalConsumerGroup>;

    // Building the panel clears the cluster's selected group.
    ConsumersViewModel(Services services, model::cluster::ClusterContext cluster, async::TaskRunner& runner,
        QObject* parent = nullptr);

    const std::shared_ptr<List>& consumersList() const { return m_consumers; }

    // Reloads every group of the cluster in the background.
    void refreshConsumers();
    void refresh() override { refreshConsumers(); }

private:
    std::shared_ptr<List> m_consumers;
};

} // namespace orvanta::gui::panels::consumers
