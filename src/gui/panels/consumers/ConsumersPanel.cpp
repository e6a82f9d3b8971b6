/*
 * Registers two view makers with the panel registry: one for the Consumers section of a cluster
 * and one for the Consumers tab of a topic. Nothing is built here; the registry holds the lambdas,
 * and a view comes into being when one of them is called with a cluster.
 */
#include "gui/panels/consumers/ConsumersPanel.h"

#include "gui/keyboard/KeyBindingRepository.h"
#include "gui/panels/PanelRegistry.h"
#include "gui/panels/consumers/ConsumersView.h"
#include "gui/panels/consumers/TopicConsumersTabView.h"
#include "gui/util/ViewMaker.h"
#include "logic/injector/CoreServices.h"
#include "model/dto/InternalTopic.h"

namespace orvanta::gui::panels::consumers {

void registerConsumersPanel(gui::panels::PanelRegistry& registry, const logic::injector::CoreServices& core)
{
    // The lambdas run after this function has returned, so they copy the services and key
    // bindings. The factory is copied as a bare pointer, and its object must outlive the
    // registered makers.
    const Services services = Services::from(core);
    auto* factory = core.getObjectFactory();
    registry.registerSection(PanelRegistry::Section::CONSUMERS,
        [services, factory, keys = registry.keyBindings()](
            const model::cluster::ClusterContext& cluster, QWidget* parent) -> QWidget* {
            return util::makeView<ConsumersView>(factory, services, cluster, keys, parent);
        });
    // This maker gets no parent widget, and of the topic it passes on just the name.
    registry.registerTopicView(PanelRegistry::TopicView::Consumers,
        [services, factory, keys = registry.keyBindings()](
            const model::cluster::ClusterContext& cluster, const pt::model::InternalTopic& topic) -> QWidget* {
            return util::makeView<TopicConsumersTabView>(factory, services, cluster, topic.getName(), keys);
        });
}

} // namespace orvanta::gui::panels::consumers
