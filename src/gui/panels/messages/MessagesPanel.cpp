#include "gui/panels/messages/MessagesPanel.h"

#include "gui/panels/PanelRegistry.h"
#include "gui/panels/messages/TopicMessagesTabView.h"
#include "gui/panels/messages/TopicProduceMessageDialogView.h"
#include "logic/injector/CoreServices.h"

namespace orvanta::gui::panels::messages {

void registerMessagesPanel(PanelRegistry& registry, const logic::injector::CoreServices& core)
{
    registry.registerTopicView(PanelRegistry::TopicView::Messages,
        [core](const model::cluster::ClusterContext& cluster, const pt::model::InternalTopic& topic) -> QWidget* {
            return new TopicMessagesTabView(cluster, topic, core);
        });
    registry.registerProduceDialog(
        [core](const model::cluster::ClusterContext& cluster, const pt::model::InternalTopic& topic,
            QWidget* parent) -> QDialog* { return new TopicProduceMessageDialogView(core, cluster, topic, parent); });
}

} // namespace orvanta::gui::panels::messages
