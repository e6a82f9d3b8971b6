#include "gui/panels/messages/MessagesPanel.h"

#include "gui/panels/PanelRegistry.h"
#include "gui/panels/messages/TopicMessagesTabView.h"
#include "gui/panels/messages/TopicProduceMessageDialogView.h"
#include "logic/injector/CoreServices.h"

namespace orvanta::gui::panels::messages {

void registerMessagesPanel(PanelRegistry& registry, const logic::injector::CoreServices& core)
{
    const Services services = Services::from(core);
    registry.registerTopicView(PanelRegistry::TopicView::Messages,
        [services](const model::cluster::ClusterContext& cluster, const pt::model::InternalTopic& topic) -> QWidget* {
            return new TopicMessagesTabView(cluster, topic, services);
        });
    registry.registerProduceDialog([services](const model::cluster::ClusterContext& cluster,
                                       const pt::model::InternalTopic& topic, QWidget* parent) -> QDialog* {
        return new TopicProduceMessageDialogView(services, cluster, topic, parent);
    });
}

} // namespace orvanta::gui::panels::messages
