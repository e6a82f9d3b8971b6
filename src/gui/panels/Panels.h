#pragma once

namespace orvanta::logic::injector {
class CoreServices;
}

namespace orvanta::gui::panels {

class PanelRegistry;

// Registers every panel of the cluster tab: one call per panel folder.
void registerAllPanels(PanelRegistry& registry, const logic::injector::CoreServices& core);

} // namespace orvanta::gui::panels
