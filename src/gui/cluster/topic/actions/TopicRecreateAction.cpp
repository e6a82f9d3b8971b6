#include "gui/cluster/topic/actions/TopicRecreateAction.h"

#include "gui/cluster/topic/tasks/TopicFacade.h"
#include "gui/cluster/topic/tasks/TopicViewEvents.h"

namespace orvanta::gui::cluster::topic::actions {

TopicRecreateAction::TopicRecreateAction(const logic::injector::CoreServices& core,
    model::cluster::ClusterContext context, QObject* parent)
    : TopicDestructiveAction(core, std::move(context),
        { QStringLiteral("Re-create topic %0"), QStringLiteral("Are you sure you want to drop and re-create topic %0?"),
            QStringLiteral("Re-create"), QStringLiteral("Re-creating topic "),
            QStringLiteral("A problem occurred when trying to re-create topic"), QStringLiteral("Re-create Topic"),
            QStringLiteral("Could not re-create topic"), QStringLiteral("Topic successfully re-created!") },
        [](const logic::injector::CoreServices& services, const model::cluster::ClusterContext& cluster,
            const QString& topic) {
            tasks::TopicFacade::of(services).recreateTopic(cluster, topic).throwIfError();
            return std::any(topic);
        },
        parent, &TopicRecreateAction::recreated)
{
}

void TopicRecreateAction::recreated(const logic::injector::CoreServices& core,
    const model::cluster::ClusterContext& context, const DestructiveTexts& texts, const std::any& value)
{
    tasks::TopicViewEvents::instance().topicReplaced(context.getId(), std::any_cast<QString>(value));
    refreshAndNotify(core, context, texts, value);
}

} // namespace orvanta::gui::cluster::topic::actions
