#pragma once

#include "gui/action/SimpleCommand.h"
#include "gui/panels/topics/TopicsPanel.h"
#include "model/cluster/ClusterContext.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

namespace orvanta::gui::panels::topics::actions {

// Opens the topic create/update dialog: in update mode for the cluster's
// selected topic (executable while one is selected), in create mode for a
// new topic (always executable). While the dialog opened for a topic (or
// the create dialog) is showing, executing again does nothing.
class TopicCreateUpdateAction : public action::SimpleCommand
{
    Q_OBJECT

public:
    TopicCreateUpdateAction(
        const Services& services, model::cluster::ClusterContext context, bool update, QObject* parent = nullptr);

    void execute() override;

    // The dialog opened under the key (a topic name or "create"), if still open.
    QDialog* dialogFor(const QString& key) const { return m_dialogs.value(key); }

private:
    Services m_services;
    model::cluster::ClusterContext m_context;
    bool m_update;
    QHash<QString, QPointer<QDialog>> m_dialogs;
};

} // namespace orvanta::gui::panels::topics::actions
