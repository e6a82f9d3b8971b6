#include "gui/panels/consumers/ConsumersPanel.h"

#include "gui/panels/PanelRegistry.h"
#include "gui/panels/consumers/ConsumersView.h"
#include "gui/panels/consumers/TopicConsumersTabView.h"
#include "logic/injector/CoreServices.h"
#include "pt/model/InternalTopic.h"

namespace orvanta::gui::panels::consumers {

void registerConsumersPanel(gui::panels::PanelRegistry& registry, const logic::injector::CoreServices& core)
{
    const Services services = Services::from(core);
    registry.registerSection(PanelRegistry::Section::CONSUMERS,
        [services, keys = registry.keyBindings()](const model::cluster::ClusterContext& cluster,
            QWidget* parent) -> QWidget* { return new ConsumersView(services, cluster, keys, parent); });
    registry.registerTopicView(PanelRegistry::TopicView::Consumers,
        [services, keys = registry.keyBindings()](
            const model::cluster::ClusterContext& cluster, const pt::model::InternalTopic& topic) -> QWidget* {
            return new TopicConsumersTabView(services, cluster, topic.getName(), keys);
        });
}

} // namespace orvanta::gui::panels::consumers
