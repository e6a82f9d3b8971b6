#pragma once

#include "model/cluster/ClusterContext.h"
#include "pt/model/InternalConsumerGroup.h"

#include <QtCore/QList>
#include <QtCore/QString>

class QObject;

namespace orvanta::logic::kafka {
class ConsumerGroupsFacade;
}
namespace orvanta::common::service {
class VeDialogService;
}
namespace orvanta::gui::async {
class TaskRunner;
}

namespace orvanta::gui::panels::consumers {

// The reload of all consumer groups of a cluster into the state store (the
// facade stores what it reads) under the busy text "Retrieving consumers
// overview...", ending in a notification or an error dialog.
class RefreshConsumersTask
{
public:
    static const QString& busyText();

    // The work step of the full reload (worker thread); throws on failure.
    static QList<pt::model::InternalConsumerGroup> call(
        logic::kafka::ConsumerGroupsFacade& facade, const model::cluster::ClusterContext& cluster);

    // Reloads every group; context guards the delivery of the outcome.
    static void go(async::TaskRunner& runner, QObject* context, logic::kafka::ConsumerGroupsFacade* facade,
        common::service::VeDialogService* dialogs, const model::cluster::ClusterContext& cluster);
};

} // namespace orvanta::gui::panels::consumers
