#pragma once

namespace orvanta::logic::injector {
class CoreServices;
}
namespace orvanta::gui::panels {
class PanelRegistry;
}

namespace orvanta::gui::panels::messages {

// A topic's Messages tab and the produce dialog, lent to the topic browser.
void registerMessagesPanel(PanelRegistry& registry, const logic::injector::CoreServices& core);

} // namespace orvanta::gui::panels::messages
