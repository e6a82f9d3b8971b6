#include "gui/panels/topics/TopicsPanel.h"

#include "gui/panels/PanelRegistry.h"
#include "gui/panels/topics/TopicsView.h"
#include "gui/panels/topics/tasks/TopicViewEvents.h"
#include "gui/util/ViewMaker.h"
#include "logic/injector/CoreServices.h"

namespace orvanta::gui::panels::topics {

void registerTopicsPanel(PanelRegistry& registry, const logic::injector::CoreServices& core)
{
    // The topic browser borrows the Messages and Consumers tabs and the
    // produce dialog through the registry.
    const PanelRegistry* panels = &registry;
    registry.registerSection(PanelRegistry::Section::TOPICS,
        [services = Services::from(core), factory = core.getObjectFactory(),
            events = std::make_shared<tasks::TopicViewEvents>(),
            panels](const model::cluster::ClusterContext& cluster, QWidget* parent) -> QWidget* {
            return util::makeView<TopicsView>(factory, services, cluster, events, panels, parent);
        });
}

} // namespace orvanta::gui::panels::topics
