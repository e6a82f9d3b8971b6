#pragma once

namespace orvanta::logic::injector {
class CoreServices;
}
namespace orvanta::gui::panels {
class PanelRegistry;
}

namespace orvanta::gui::panels::consumers {

// The cluster tab's Consumers section and the topic browser's Consumers tab.
void registerConsumersPanel(gui::panels::PanelRegistry& registry, const logic::injector::CoreServices& core);

} // namespace orvanta::gui::panels::consumers
