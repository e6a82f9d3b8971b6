#pragma once

#include "gui/panels/consumers/ConsumerGroupsPane.h"
#include "gui/panels/consumers/ConsumersPanel.h"

#include <memory>

class QLabel;

namespace Ui {
class ConsumersView;
}

namespace orvanta::gui::panels::consumers {

class ConsumersViewModel;

// The Consumers section of a cluster tab: the cluster's consumer groups,
// filtered by id, with the group tool bar and a refresh button; below, the
// selected group's Overview and Subscribed Topics. Loads the groups once when
// built and again on refresh.
class ConsumersView : public ConsumerGroupsPane
{
    Q_OBJECT

public:
    ConsumersView(Services services, model::cluster::ClusterContext cluster, keyboard::SharedKeyBindings keys,
        QWidget* parent = nullptr);
    ~ConsumersView() override;

    ConsumersViewModel* getViewModel() const { return m_viewModel; }
    QLabel* subTitle() const;

private:
    std::unique_ptr<Ui::ConsumersView> m_ui;
    ConsumersViewModel* m_viewModel = nullptr;
};

} // namespace orvanta::gui::panels::consumers
