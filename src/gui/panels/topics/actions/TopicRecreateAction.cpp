/*
 * Configures the shared destructive-action flow for dropping a topic and creating it again. The
 * constructor hands the base class the texts, a work function that calls the topics facade, and a
 * completion function. The topic name travels from the first function to the second inside a
 * std::any, so both must agree on its type.
 */
#include "gui/panels/topics/actions/TopicRecreateAction.h"

#include "gui/panels/topics/tasks/TopicViewEvents.h"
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

// The events handle is moved into the completion lambda, which keeps it for as long as the base
// class holds that lambda.
TopicRecreateAction::TopicRecreateAction(
    const Services& services, model::cluster::ClusterContext context, TopicEvents events, QObject* parent)
    : TopicDestructiveAction(
        services, std::move(context),
        { QStringLiteral("Re-create topic %0"), QStringLiteral("Are you sure you want to drop and re-create topic %0?"),
            QStringLiteral("Re-create"), QStringLiteral("Re-creating topic "),
            QStringLiteral("A problem occurred when trying to re-create topic"), QStringLiteral("Re-create Topic"),
            QStringLiteral("Could not re-create topic"), QStringLiteral("Topic successfully re-created!") },
        [](const Services& services, const model::cluster::ClusterContext& cluster, const QString& topic) {
            // An error leaves as an exception here, so no value is returned for a failed call.
            services.topics().recreateTopic(cluster, topic).throwIfError();
            return std::any(topic);
        },
        parent,
        [events = std::move(events)](const Services& services, const model::cluster::ClusterContext& cluster,
            const DestructiveTexts& texts,
            const std::any& value) { recreated(*events, services, cluster, texts, value); })
{ }

void TopicRecreateAction::recreated(tasks::TopicViewEvents& events, const Services& services,
    const model::cluster::ClusterContext& context, const DestructiveTexts& texts, const std::any& value)
{
    // The cast needs exactly the QString stored by the work function; another type would throw
    // std::bad_any_cast.
    events.topicReplaced(context.getId(), std::any_cast<QString>(value));
    refreshAndNotify(services, context, texts, value);
}

} // namespace orvanta::gui::panels::topics::actions
