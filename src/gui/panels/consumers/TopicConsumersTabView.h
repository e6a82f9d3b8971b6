#pragma once

#include "gui/panels/consumers/ConsumerGroupsPane.h"
#include "gui/panels/consumers/ConsumersPanel.h"

#include <memory>

namespace Ui {
class TopicConsumersTabView;
}

namespace orvanta::gui::panels::consumers {

class TopicConsumersTabViewModel;

// A topic's Consumers tab: the groups that read the topic, filtered by id,
// with the group tool bar and a refresh button; below, the Overview and the
// Subscribed Topics of the cluster's selected group.
class TopicConsumersTabView : public ConsumerGroupsPane
{
    Q_OBJECT

public:
    TopicConsumersTabView(Services services, model::cluster::ClusterContext cluster, QString topic,
        keyboard::SharedKeyBindings keys, QWidget* parent = nullptr);
    ~TopicConsumersTabView() override;

    TopicConsumersTabViewModel* getViewModel() const { return m_viewModel; }

private:
    std::unique_ptr<Ui::TopicConsumersTabView> m_ui;
    TopicConsumersTabViewModel* m_viewModel = nullptr;
};

} // namespace orvanta::gui::panels::consumers
