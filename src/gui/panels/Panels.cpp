#include "gui/panels/Panels.h"

#include "gui/panels/PanelRegistry.h"
#include "gui/panels/brokers/BrokersPanel.h"
#include "gui/panels/consumers/ConsumersPanel.h"
#include "gui/panels/messages/TopicMessagesTabView.h"
#include "gui/panels/messages/TopicProduceMessageDialogView.h"
#include "gui/panels/overview/OverviewView.h"
#include "gui/panels/registry/RegistryPanel.h"
#include "gui/panels/topics/TopicsView.h"
#include "logic/injector/CoreServices.h"

namespace orvanta::gui::panels {

namespace {

// Panels not yet in their own folders register here.
void registerOverviewPanel(PanelRegistry& registry, const logic::injector::CoreServices& core)
{
    registry.registerSection(
        PanelRegistry::Section::OVERVIEW, [core](const model::cluster::ClusterContext& cluster) -> QWidget* {
            return new panels::overview::OverviewView(cluster, core);
        });
}

void registerMessagesPanel(PanelRegistry& registry, const logic::injector::CoreServices& core)
{
    registry.registerTopicView(PanelRegistry::TopicView::Messages,
        [core](const model::cluster::ClusterContext& cluster, const pt::model::InternalTopic& topic) -> QWidget* {
            return new panels::messages::TopicMessagesTabView(cluster, topic, core);
        });
    registry.registerProduceDialog([core](const model::cluster::ClusterContext& cluster,
                                       const pt::model::InternalTopic& topic, QWidget* parent) -> QDialog* {
        return new panels::messages::TopicProduceMessageDialogView(core, cluster, topic, parent);
    });
}

void registerTopicsPanel(PanelRegistry& registry, const logic::injector::CoreServices& core)
{
    const PanelRegistry* panels = &registry;
    registry.registerSection(
        PanelRegistry::Section::TOPICS, [core, panels](const model::cluster::ClusterContext& cluster) -> QWidget* {
            return new panels::topics::TopicsView(core, cluster, panels);
        });
}

} // namespace

void registerAllPanels(PanelRegistry& registry, const logic::injector::CoreServices& core)
{
    registerOverviewPanel(registry, core);
    registerTopicsPanel(registry, core);
    registerMessagesPanel(registry, core);
    brokers::registerBrokersPanel(registry, core);
    consumers::registerConsumersPanel(registry, core);
    registry::registerRegistryPanel(registry, core);
}

} // namespace orvanta::gui::panels
