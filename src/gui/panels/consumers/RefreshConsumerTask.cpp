/*
 * Reads one consumer group on the runner's work step and reports the result through two callbacks,
 * one for success and one for failure. The work step captures copies of the cluster and the group
 * id, so it doesn't depend on the caller's references once go has returned.
 */
#include "gui/panels/consumers/RefreshConsumerTask.h"

#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"
#include "gui/async/ViewTask.h"
#include "logic/kafka/ConsumerGroupsFacade.h"
#include "logic/kafka/KafkaResult.h"
#include "pt/model/InternalConsumerGroup.h"
#include "pt/util/ErrorText.h"

#include <optional>
#include <stdexcept>

namespace orvanta::gui::panels::consumers {

using common::localization::Localization;
using pt::model::InternalConsumerGroup;

void RefreshConsumerTask::go(const async::TaskRunner& runner, QObject* context,
    logic::kafka::ConsumerGroupsFacade* facade, common::service::VeDialogService* dialogs,
    const model::cluster::ClusterContext& cluster, const QString& groupId)
{
    runner.withMask(async::Mask::MainWindow)
        .run(
            context, QStringLiteral("Retrieving consumers overview..."),
            [facade, cluster, groupId] {
                // A missing facade is raised inside the work step, so it takes the same error
                // route as a failed read.
                if (!facade)
                    throw std::logic_error("No consumer groups facade");
                // The facade stores the group it reads.
                return facade->getConsumer(cluster, groupId, true).throwIfError().getValue();
            },
            [dialogs](const std::optional<InternalConsumerGroup>& group) {
                // The optional is counted as a number: a group that came back gives 1, an empty
                // result gives 0 and is still a success, not an error.
                if (dialogs)
                    dialogs->notify(Localization::lang("Refreshed %0 consumer.", group ? 1 : 0));
            },
            Localization::lang("Error retrieving consumer."),
            [](std::exception_ptr error) { log()->error("{}", pt::util::errorMessageOrNull(error).toStdString()); });
}

} // namespace orvanta::gui::panels::consumers
