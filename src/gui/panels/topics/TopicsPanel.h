#pragma once

namespace orvanta::logic::injector {
class CoreServices;
}
namespace orvanta::gui::panels {
class PanelRegistry;
}

namespace orvanta::gui::panels::topics {

// The Topics section of the cluster tab.
void registerTopicsPanel(PanelRegistry& registry, const logic::injector::CoreServices& core);

} // namespace orvanta::gui::panels::topics
