/*
 * Reloads either all consumer groups of a cluster or a single one, depending on whether a group id
 * was given. Both routes share the masked runner and the busy text, and differ in the read they
 * make and the message they show. The full read is a separate static step, so other background
 * work can run it as part of its own task.
 */
#include "gui/panels/consumers/RefreshConsumersTask.h"

#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"
#include "gui/async/ViewTask.h"
#include "logic/kafka/ConsumerGroupsFacade.h"
#include "logic/kafka/KafkaResult.h"
#include "pt/util/ErrorText.h"

namespace orvanta::gui::panels::consumers {

using common::localization::Localization;
using pt::model::InternalConsumerGroup;

const QString& RefreshConsumersTask::busyText()
{
    // The string is built on the first call and lives until the program ends, so the returned
    // reference stays valid.
    static const QString text = QStringLiteral("Retrieving consumers overview...");
    return text;
}

QList<InternalConsumerGroup> RefreshConsumersTask::call(
    logic::kafka::ConsumerGroupsFacade& facade, const model::cluster::ClusterContext& cluster)
{
    // A failed result throws before its value is read. A successful one without a value becomes an
    // empty list, which is reported as 0 consumers found.
    return facade.getConsumers(cluster, true).throwIfError().getValue().value_or(QList<InternalConsumerGroup>());
}

void RefreshConsumersTask::go(const Services& services, const async::TaskRunner& runner, QObject* context,
    common::service::VeDialogService* dialogs, const model::cluster::ClusterContext& cluster,
    const std::optional<QString>& groupId, std::function<void(const InternalConsumerGroup&)> onGroup)
{
    const async::TaskRunner masked = runner.withMask(async::Mask::MainWindow);
    if (!groupId) {
        // The services are captured by value because the work step runs after go has returned.
        masked.run(
            context, busyText(), [services, cluster] { return call(services.consumerGroups(), cluster); },
            [dialogs](const QList<InternalConsumerGroup>& groups) {
                if (dialogs)
                    dialogs->notify(Localization::lang(QStringLiteral("Found %0 consumers."), groups.size()));
            },
            Localization::lang(QStringLiteral("Error retrieving consumers list.")));
        return;
    }
    masked.run(
        context, busyText(),
        [services, cluster, id = *groupId] {
            // The facade stores the group it reads.
            return services.consumerGroups().getConsumer(cluster, id, true).throwIfError().getValue();
        },
        [dialogs, onGroup](const std::optional<InternalConsumerGroup>& group) {
            if (dialogs)
                dialogs->notify(Localization::lang("Refreshed %0 consumer.", group ? 1 : 0));
            // The callback is optional and needs a group: an empty result still notifies with 0
            // but never reaches onGroup.
            if (group && onGroup)
                onGroup(*group);
        },
        Localization::lang("Error retrieving consumer."),
        [](std::exception_ptr error) { log()->error("{}", pt::util::errorMessageOrNull(error).toStdString()); });
}

} // namespace orvanta::gui::panels::consumers
