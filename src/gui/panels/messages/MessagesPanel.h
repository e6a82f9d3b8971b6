#pragma once

#include "gui/async/PanelServices.h"

namespace orvanta::logic::injector {
class CoreServices;
}
namespace orvanta::gui::panels {
class PanelRegistry;
}

namespace orvanta::gui::panels::messages {

// What the views of a topic's Messages tab and of the produce dialog may touch.
using Services = async::PanelServices<logic::kafka::MessagesFacade, logic::kafka::TopicsFacade>;

// A topic's Messages tab and the produce dialog, lent to the topic browser.
void registerMessagesPanel(PanelRegistry& registry, const logic::injector::CoreServices& core);

} // namespace orvanta::gui::panels::messages
