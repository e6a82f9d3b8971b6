#include "gui/cluster/topic/actions/TopicClearAllMessagesAction.h"

#include "gui/cluster/topic/tasks/TopicFacade.h"

namespace orvanta::gui::cluster::topic::actions {

TopicClearAllMessagesAction::TopicClearAllMessagesAction(const logic::injector::CoreServices& core,
    model::cluster::ClusterContext context, QObject* parent)
    : TopicDestructiveAction(core, std::move(context),
        { QStringLiteral("Clear topic %0"), QStringLiteral("Are you sure you want to clear all messages on topic %0?"),
            QStringLiteral("Clear"), QStringLiteral("Clearing messages of topic "),
            QStringLiteral("A problem occurred when trying to clear topic messages"), QStringLiteral("Clear topic"),
            QStringLiteral("Could not clear messages on topic."), QStringLiteral("Deleted messages cleared") },
        [](const logic::injector::CoreServices& services, const model::cluster::ClusterContext& cluster,
            const QString& topic) {
            return std::any(tasks::TopicFacade::of(services).clearTopic(cluster, topic).throwIfError().getValue());
        },
        parent)
{
}

} // namespace orvanta::gui::cluster::topic::actions
