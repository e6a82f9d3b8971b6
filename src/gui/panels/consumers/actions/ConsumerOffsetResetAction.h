#pragma once

#include "gui/action/SimpleCommand.h"
#include "gui/panels/consumers/ConsumersPanel.h"
#include "model/cluster/ClusterContext.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <optional>

namespace orvanta::gui::panels::consumers::actions {

// Opens the "Offsets Tweak" dialog of a consumer group: the group of the
// row the command was made for, else the cluster's selected group. One
// open dialog per group and command; a second request for the same group
// while its dialog shows does nothing.
class ConsumerOffsetResetAction : public action::SimpleCommand
{
    Q_OBJECT

public:
    // Without a row group the command is executable while the cluster has a
    // selected group.
    ConsumerOffsetResetAction(Services services, model::cluster::ClusterContext cluster,
        std::optional<QString> rowGroupId = std::nullopt, QObject* parent = nullptr);

    void execute() override;
    // The dialog opened for the group, while it exists.
    QDialog* dialogFor(const QString& groupId) const { return m_dialogs.value(groupId); }

private:
    Services m_services;
    model::cluster::ClusterContext m_cluster;
    std::optional<QString> m_rowGroupId;
    QHash<QString, QPointer<QDialog>> m_dialogs;
};

} // namespace orvanta::gui::panels::consumers::actions
