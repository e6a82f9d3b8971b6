#include "gui/panels/overview/OverviewPanel.h"

#include "gui/panels/PanelRegistry.h"
#include "gui/panels/overview/OverviewView.h"
#include "logic/injector/CoreServices.h"

namespace orvanta::gui::panels::overview {

void registerOverviewPanel(PanelRegistry& registry, const logic::injector::CoreServices& core)
{
    registry.registerSection(PanelRegistry::Section::OVERVIEW,
        [services = Services::from(core)](const model::cluster::ClusterContext& cluster, QWidget* parent) -> QWidget* {
            return new OverviewView(cluster, services, parent);
        });
}

} // namespace orvanta::gui::panels::overview
