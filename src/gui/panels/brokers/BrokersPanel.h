#pragma once

#include "gui/async/PanelServices.h"

namespace orvanta::logic::injector {
class CoreServices;
}
namespace orvanta::gui::panels {
class PanelRegistry;
}

namespace orvanta::gui::panels::brokers {

// What the views of the Brokers section may touch.
using Services = async::PanelServices<logic::kafka::BrokersFacade>;

// The Brokers section of the cluster tab.
void registerBrokersPanel(PanelRegistry& registry, const logic::injector::CoreServices& core);

} // namespace orvanta::gui::panels::brokers
