/*
 * Hands the panel registry two callbacks, one building the messages view of a topic and one
 * building the produce dialog, so each is made only when its callback runs.
 */
#include "gui/panels/messages/MessagesPanel.h"

#include "gui/panels/PanelRegistry.h"
#include "gui/panels/messages/TopicMessagesTabView.h"
#include "gui/panels/messages/TopicProduceMessageDialogView.h"
#include "gui/util/ViewMaker.h"
#include "logic/injector/CoreServices.h"

namespace orvanta::gui::panels::messages {

void registerMessagesPanel(PanelRegistry& registry, const logic::injector::CoreServices& core)
{
    // Both lambdas copy this and the factory pointer, so they do not depend on locals of this
    // function. The factory itself is not owned and must outlive them.
    const Services services = Services::from(core);
    auto* factory = core.getObjectFactory();
    registry.registerTopicView(PanelRegistry::TopicView::Messages,
        [services, factory](const model::cluster::ClusterContext& cluster, const pt::model::InternalTopic& topic)
            -> QWidget* { return util::makeView<TopicMessagesTabView>(factory, cluster, topic, services); });
    registry.registerProduceDialog([services, factory](const model::cluster::ClusterContext& cluster,
                                       const pt::model::InternalTopic& topic, QWidget* parent) -> QDialog* {
        return util::makeView<TopicProduceMessageDialogView>(factory, services, cluster, topic, parent);
    });
}

} // namespace orvanta::gui::panels::messages
