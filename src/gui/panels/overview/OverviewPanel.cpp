/*
 * Registers a factory for the Overview section that makes an OverviewView for a given cluster and
 * parent.
 */
#include "gui/panels/overview/OverviewPanel.h"

#include "gui/panels/PanelRegistry.h"
#include "gui/panels/overview/OverviewView.h"
#include "gui/util/ViewMaker.h"
#include "logic/injector/CoreServices.h"

namespace orvanta::gui::panels::overview {

void registerOverviewPanel(PanelRegistry& registry, const logic::injector::CoreServices& core)
{
    // The lambda holds its own services and object factory, so a later call does not need the core
    // reference.
    registry.registerSection(PanelRegistry::Section::OVERVIEW,
        [services = Services::from(core), factory = core.getObjectFactory()](
            const model::cluster::ClusterContext& cluster, QWidget* parent) -> QWidget* {
            return util::makeView<OverviewView>(factory, cluster, services, parent);
        });
}

} // namespace orvanta::gui::panels::overview
