#pragma once

#include "gui/panels/consumers/ConsumersPanel.h"
#include "model/cluster/ClusterContext.h"

#include <QtWidgets/QToolBar>

namespace orvanta::gui::async {
class TaskRunner;
}

namespace orvanta::gui::keyboard {
class KeyBindingRepository;
}

namespace orvanta::gui::panels::consumers {

// "Offsets Tweak" and "Delete Consumer" for the cluster's selected group,
// enabled while the cluster has one. context guards the delete's outcome.
class ConsumersToolBar : public QToolBar
{
    Q_OBJECT

public:
    ConsumersToolBar(const Services& services, const model::cluster::ClusterContext& cluster, async::TaskRunner& runner,
        QObject* context, const keyboard::KeyBindingRepository& keys, QWidget* parent = nullptr);
};

} // namespace orvanta::gui::panels::consumers
