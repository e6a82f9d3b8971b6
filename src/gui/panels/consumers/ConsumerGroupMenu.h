#pragma once

#include "gui/panels/consumers/ConsumersPanel.h"
#include "model/cluster/ClusterContext.h"

class QMenu;
class QObject;
class QWidget;

namespace orvanta::gui::async {
class TaskRunner;
}

namespace orvanta::gui::panels::consumers {

// The context menu of a consumer-group row: "Offsets Tweak", a separator and
// "Delete Consumer", without icons, acting on that row's group.
class ConsumerGroupMenu
{
public:
    static QMenu* create(const Services& services, const model::cluster::ClusterContext& cluster,
        async::TaskRunner& runner, QObject* context, const QString& groupId, QWidget* parent);
};

} // namespace orvanta::gui::panels::consumers
