#pragma once

#include "gui/async/PanelServices.h"

namespace orvanta::logic::injector {
class CoreServices;
}
namespace orvanta::gui::panels {
class PanelRegistry;
}

namespace orvanta::gui::panels::registry {

// What the views of the Schema Registry panel may touch.
using Services = async::PanelServices<logic::kafka::RegistryFacade>;

// Makes the cluster tab show the Schema Registry panel for the navigator's
// Schema Registry section (a note when the cluster has no registry).
void registerRegistryPanel(PanelRegistry& registry, const logic::injector::CoreServices& core);

} // namespace orvanta::gui::panels::registry
