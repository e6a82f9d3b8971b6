/*
 * Supplies the texts and the server call for clearing a topic; the base class does the asking,
 * running and reporting. No success handler is given, so its default one reloads the topic list
 * and shows the notification.
 */
#include "gui/panels/topics/actions/TopicClearAllMessagesAction.h"

#include "kafka/model/ConfigEntry.h"
#include "logic/kafka/TopicsFacade.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/InternalTopic.h"
#include "model/dto/PartitionsIncreaseDTO.h"
#include "model/dto/PartitionsIncreaseResponseDTO.h"
#include "model/dto/ReplicationFactorChangeDTO.h"
#include "model/dto/ReplicationFactorChangeResponseDTO.h"
#include "model/dto/TopicCreationDTO.h"
#include "model/dto/TopicUpdateDTO.h"

namespace orvanta::gui::panels::topics::actions {

TopicClearAllMessagesAction::TopicClearAllMessagesAction(
    const Services& services, model::cluster::ClusterContext context, QObject* parent)
    : TopicDestructiveAction(
        services, std::move(context),
        { QStringLiteral("Clear topic %0"), QStringLiteral("Are you sure you want to clear all messages on topic %0?"),
            QStringLiteral("Clear"), QStringLiteral("Clearing messages of topic "),
            QStringLiteral("A problem occurred when trying to clear topic messages"), QStringLiteral("Clear topic"),
            QStringLiteral("Could not clear messages on topic."), QStringLiteral("Deleted messages cleared") },
        [](const Services& services, const model::cluster::ClusterContext& cluster, const QString& topic) {
            // throwIfError turns a failed result into an exception, which leads to the base
            // class's error dialog.
            return std::any(services.topics().clearTopic(cluster, topic).throwIfError().getValue());
        },
        parent)
{ }

} // namespace orvanta::gui::panels::topics::actions
