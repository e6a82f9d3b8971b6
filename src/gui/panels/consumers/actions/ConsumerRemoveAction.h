#pragma once

#include "gui/action/SimpleCommand.h"
#include "gui/panels/consumers/ConsumersPanel.h"
#include "model/cluster/ClusterContext.h"

#include <QtCore/QPointer>
#include <optional>

namespace orvanta::gui::async {
class TaskRunner;
}

namespace orvanta::gui::panels::consumers::actions {

// Deletes a consumer group after asking: the group of the row the command
// was made for, else the cluster's selected group. A deleted group leaves
// the cluster's list at once.
class ConsumerRemoveAction : public action::SimpleCommand
{
    Q_OBJECT

public:
    // Without a row group the command is executable while the cluster has a
    // selected group.
    ConsumerRemoveAction(Services services, model::cluster::ClusterContext cluster, async::TaskRunner& runner,
        QObject* context, std::optional<QString> rowGroupId = std::nullopt, QObject* parent = nullptr);

    void execute() override;

private:
    Services m_services;
    model::cluster::ClusterContext m_cluster;
    async::TaskRunner& m_runner;
    QPointer<QObject> m_context;
    std::optional<QString> m_rowGroupId;
};

} // namespace orvanta::gui::panels::consumers::actions
