/*
 * Configures the shared destructive-action flow for deleting a topic. The work function calls the
 * topics facade and packs the topic name with a flag for whether the topic is really gone. The
 * completion function unpacks that pair and either warns the user or clears the selection,
 * announces the change and refreshes.
 */
#include "gui/panels/topics/actions/TopicRemoveAction.h"

#include "common/localization/Localization.h"
#include "common/service/VeDialogService.h"
#include "gui/panels/topics/TopicsPanel.h"
#include "gui/panels/topics/tasks/TopicViewEvents.h"
#include "kafka/model/ConfigEntry.h"
#include "logic/kafka/TopicsFacade.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/InternalTopic.h"
#include "model/dto/PartitionsIncreaseDTO.h"
#include "model/dto/PartitionsIncreaseResponseDTO.h"
#include "model/dto/ReplicationFactorChangeDTO.h"
#include "model/dto/ReplicationFactorChangeResponseDTO.h"
#include "model/dto/TopicCreationDTO.h"
#include "model/dto/TopicUpdateDTO.h"

namespace orvanta::gui::panels::topics::actions {

using common::localization::Localization;

namespace {

// Result carried in a std::any from the work function to removed(); both ends must use this type.
struct Deleted
{
    QString topic;
    // False means the call raised no error but the deletion was not confirmed.
    bool gone = false;
};

} // namespace

TopicRemoveAction::TopicRemoveAction(
    const Services& services, model::cluster::ClusterContext context, TopicEvents events, QObject* parent)
    : TopicDestructiveAction(
        services, std::move(context),
        { QStringLiteral("Delete topic %0"), QStringLiteral("Are you sure you want to delete topic %0?"),
            QStringLiteral("Delete"), QStringLiteral("Deleting topic "),
            QStringLiteral("A problem occurred when trying to delete topic"), QStringLiteral("Delete topic"),
            QStringLiteral("Could not delete topic."), QStringLiteral("Deleted topic") },
        [](const Services& services, const model::cluster::ClusterContext& cluster, const QString& topic) {
            const auto result = services.topics().deleteTopic(cluster, topic);
            result.throwIfError();
            // A result without a value counts as not confirmed, so it leads to the warning rather
            // than to the success message.
            return std::any(Deleted { topic, result.getValue().value_or(false) });
        },
        parent,
        [events = std::move(events)](const Services& services, const model::cluster::ClusterContext& cluster,
            const DestructiveTexts& texts,
            const std::any& value) { removed(*events, services, cluster, texts, value); })
{ }

void TopicRemoveAction::removed(tasks::TopicViewEvents& events, const Services& services,
    const model::cluster::ClusterContext& context, const DestructiveTexts& texts, const std::any& value)
{
    const auto deleted = std::any_cast<Deleted>(value);
    // A call that succeeded can still end here. The selection stays, no event is raised and no
    // success is reported, because the topic may still exist.
    if (!deleted.gone) {
        services.getDialogService()->showErrorDialog(
            Localization::lang(QStringLiteral("Delete topic possible failure")),
            Localization::lang(QStringLiteral("Topic may have not been deleted as it was still present even after "
                                              "deletion. On some cloud deployments, it can take a short amount of "
                                              "additional time to be reflected, please refresh to verify.")));
        return;
    }
    // The selection is cleared before the event goes out, so it no longer names the deleted topic
    // when topicReplaced is called.
    services.getStateManager()->setSelectedTopic(context, std::nullopt);
    events.topicReplaced(context.getId(), deleted.topic);
    refreshAndNotify(services, context, texts, value);
}

} // namespace orvanta::gui::panels::topics::actions
