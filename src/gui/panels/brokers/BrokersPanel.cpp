/*
 * Registers a factory that builds a BrokersView for a given cluster and parent when the section is
 * opened.
 */
#include "gui/panels/brokers/BrokersPanel.h"

#include "gui/panels/PanelRegistry.h"
#include "gui/panels/brokers/BrokersView.h"
#include "gui/util/ViewMaker.h"
#include "logic/injector/CoreServices.h"

namespace orvanta::gui::panels::brokers {

void registerBrokersPanel(PanelRegistry& registry, const logic::injector::CoreServices& core)
{
    // The services and the object factory are captured by value, so the stored lambda keeps no
    // reference to the core parameter.
    registry.registerSection(PanelRegistry::Section::BROKERS,
        [services = Services::from(core), factory = core.getObjectFactory()](
            const model::cluster::ClusterContext& cluster, QWidget* parent) -> QWidget* {
            return util::makeView<BrokersView>(factory, services, cluster, parent);
        });
}

} // namespace orvanta::gui::panels::brokers
