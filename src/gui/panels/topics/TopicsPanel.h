#pragma once

#include "gui/async/PanelServices.h"

#include <memory>

namespace orvanta::logic::injector {
class CoreServices;
}
namespace orvanta::gui::panels {
class PanelRegistry;
}

namespace orvanta::gui::panels::topics::tasks {
class TopicViewEvents;
}

namespace orvanta::gui::panels::topics {

// What the views of the topic browser may touch.
using Services = async::PanelServices<logic::kafka::TopicsFacade>;
// The topic browser's news of a deleted or re-created topic: one for the
// views of a registration, shared by its views and their commands.
using TopicEvents = std::shared_ptr<tasks::TopicViewEvents>;

// The Topics section of the cluster tab.
void registerTopicsPanel(PanelRegistry& registry, const logic::injector::CoreServices& core);

} // namespace orvanta::gui::panels::topics
