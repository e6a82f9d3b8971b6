#pragma once

namespace orvanta::logic::injector {
class CoreServices;
}
namespace orvanta::gui::panels {
class PanelRegistry;
}

namespace orvanta::gui::panels::overview {

// The Overview section of the cluster tab.
void registerOverviewPanel(PanelRegistry& registry, const logic::injector::CoreServices& core);

} // namespace orvanta::gui::panels::overview
