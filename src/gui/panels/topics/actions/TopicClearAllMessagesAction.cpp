#include "gui/panels/topics/actions/TopicClearAllMessagesAction.h"

#include "logic/kafka/TopicsFacade.h"
#include "model/cluster/ClusterContext.h"
#include "pt/model/InternalTopic.h"
#include "pt/model/PartitionsIncreaseDTO.h"
#include "pt/model/PartitionsIncreaseResponseDTO.h"
#include "pt/model/ReplicationFactorChangeDTO.h"
#include "pt/model/ReplicationFactorChangeResponseDTO.h"
#include "pt/model/TopicCreationDTO.h"
#include "pt/model/TopicUpdateDTO.h"
#include "pt/model/kafka/ConfigEntry.h"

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
            return std::any(services.topics().clearTopic(cluster, topic).throwIfError().getValue());
        },
        parent)
{ }

} // namespace orvanta::gui::panels::topics::actions
