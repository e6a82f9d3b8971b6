#pragma once

#include "model/cluster/ClusterContext.h"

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

// Reloads one consumer group of a cluster into the state store in the
// background, under the main window's busy mask, and reports the outcome: a
// notification of how many groups came back, or an error dialog. The group
// replaces its own row in the cluster's list; an unknown one is not added.
class RefreshConsumerTask
{
public:
    // Starts one refresh and returns at once; context guards the delivery of the outcome.
    static void go(const async::TaskRunner& runner, QObject* context, logic::kafka::ConsumerGroupsFacade* facade,
        common::service::VeDialogService* dialogs, const model::cluster::ClusterContext& cluster,
        const QString& groupId);
};

} // namespace orvanta::gui::panels::consumers
