/*
 * Fills the registry by calling the register function of each included panel in turn.
 */
#include "gui/panels/Panels.h"

#include "gui/panels/brokers/BrokersPanel.h"
#include "gui/panels/consumers/ConsumersPanel.h"
#include "gui/panels/messages/MessagesPanel.h"
#include "gui/panels/overview/OverviewPanel.h"
#include "gui/panels/registry/RegistryPanel.h"
#include "gui/panels/topics/TopicsPanel.h"

namespace orvanta::gui::panels {

void registerAllPanels(PanelRegistry& registry, const logic::injector::CoreServices& core)
{
    // The registry looks factories up only when a widget is created, so one panel may borrow a
    // view whose owner registers further down this list.
    overview::registerOverviewPanel(registry, core);
    topics::registerTopicsPanel(registry, core);
    messages::registerMessagesPanel(registry, core);
    brokers::registerBrokersPanel(registry, core);
    consumers::registerConsumersPanel(registry, core);
    registry::registerRegistryPanel(registry, core);
}

} // namespace orvanta::gui::panels
