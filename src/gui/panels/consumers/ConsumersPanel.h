#pragma once

#include "gui/async/PanelServices.h"

namespace orvanta::logic::injector {
class CoreServices;
}
namespace orvanta::gui::panels {
class PanelRegistry;
}

namespace orvanta::gui::panels::consumers {

// What the views of the Consumers section and of a topic's Consumers tab may touch.
using Services = async::PanelServices<logic::kafka::ConsumerGroupsFacade>;

// The cluster tab's Consumers section and the topic browser's Consumers tab.
void registerConsumersPanel(gui::panels::PanelRegistry& registry, const logic::injector::CoreServices& core);

} // namespace orvanta::gui::panels::consumers
