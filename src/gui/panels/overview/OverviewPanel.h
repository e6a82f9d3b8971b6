#pragma once

#include "gui/async/PanelServices.h"

namespace orvanta::logic::injector {
class CoreServices;
}
namespace orvanta::gui::panels {
class PanelRegistry;
}

namespace orvanta::gui::panels::overview {

// What the Overview's views may touch.
using Services = async::PanelServices<logic::kafka::BrokersFacade>;

// The Overview section of the cluster tab.
void registerOverviewPanel(PanelRegistry& registry, const logic::injector::CoreServices& core);

} // namespace orvanta::gui::panels::overview
