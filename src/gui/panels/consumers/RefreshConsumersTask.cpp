#include "gui/panels/consumers/RefreshConsumersTask.h"

#include "common/localization/Localization.h"
#include "common/service/VeDialogService.h"
#include "gui/async/ViewTask.h"
#include "logic/kafka/ConsumerGroupsFacade.h"
#include "logic/kafka/KafkaResult.h"

#include <stdexcept>

namespace orvanta::gui::panels::consumers {

using common::localization::Localization;
using pt::model::InternalConsumerGroup;

const QString& RefreshConsumersTask::busyText()
{
    static const QString text = QStringLiteral("Retrieving consumers overview...");
    return text;
}

QList<InternalConsumerGroup> RefreshConsumersTask::call(
    logic::kafka::ConsumerGroupsFacade& facade, const model::cluster::ClusterContext& cluster)
{
    return facade.getConsumers(cluster, true).throwIfError().getValue().value_or(QList<InternalConsumerGroup>());
}

void RefreshConsumersTask::go(async::TaskRunner& runner, QObject* context, logic::kafka::ConsumerGroupsFacade* facade,
    common::service::VeDialogService* dialogs, const model::cluster::ClusterContext& cluster)
{
    runner.run(
        context, busyText(),
        [facade, cluster] {
            if (!facade)
                throw std::logic_error("No consumer groups facade");
            return call(*facade, cluster);
        },
        [dialogs](const QList<InternalConsumerGroup>& groups) {
            if (dialogs)
                dialogs->notify(Localization::lang(QStringLiteral("Found %0 consumers."), groups.size()));
        },
        Localization::lang(QStringLiteral("Error retrieving consumers list.")));
}

} // namespace orvanta::gui::panels::consumers
