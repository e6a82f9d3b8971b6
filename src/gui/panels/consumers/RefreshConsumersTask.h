#pragma once

#include "gui/panels/consumers/ConsumersPanel.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/InternalConsumerGroup.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>
#include <optional>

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

// Reloads the consumer groups of a cluster into the state store (the facade
// stores what it reads) in the background, under the main window's busy mask
// and the text "Retrieving consumers overview...", and reports the outcome: a
// notification of how many groups came back, or an error dialog. Either every
// group of the cluster, or one group, which replaces its own row in the
// cluster's list (an unknown one is not added).
class RefreshConsumersTask
{
public:
    static const QString& busyText();

    // The work step of the full reload (worker thread); throws on failure.
    static QList<pt::model::InternalConsumerGroup> call(
        logic::kafka::ConsumerGroupsFacade& facade, const model::cluster::ClusterContext& cluster);

    // Starts a reload, through the panel's consumer-groups facade and the
    // runner, of every group, or of the group of that id, and returns at once;
    // context guards the delivery of the outcome. A group read by its id is also handed to
    // onGroup (not when the cluster no longer has it).
    static void go(const Services& services, const async::TaskRunner& runner, QObject* context,
        common::service::VeDialogService* dialogs, const model::cluster::ClusterContext& cluster,
        const std::optional<QString>& groupId = std::nullopt,
        std::function<void(const pt::model::InternalConsumerGroup&)> onGroup = {});
};

} // namespace orvanta::gui::panels::consumers
