#pragma once

#include "gui/async/PanelServices.h"

namespace orvanta::logic::injector {
class CoreServices;
}
namespace orvanta::gui::panels {
class PanelRegistry;
}

namespace orvanta::gui::panels::topics {

// What the views of the topic browser may touch.
using Services = async::PanelServices<logic::kafka::TopicsFacade>;

// The Topics section of the cluster tab.
void registerTopicsPanel(PanelRegistry& registry, const logic::injector::CoreServices& core);

} // namespace orvanta::gui::panels::topics
