#pragma once

#include "gui/action/SimpleCommand.h"
#include "gui/panels/registry/RegistryPanel.h"
#include "model/cluster/ClusterContext.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>

class QDialog;

namespace orvanta::gui::panels::registry::actions {

// Opens the schema create/update dialog: for a new subject, or for the
// subject selected in the state store (then only while one is). At most one
// dialog per key ("create", or the subject) is open per command.
class SchemaCreateUpdateAction : public action::SimpleCommand
{
    Q_OBJECT

public:
    SchemaCreateUpdateAction(
        Services services, model::cluster::ClusterContext cluster, bool update, QObject* parent = nullptr);
    void execute() override;
    QDialog* openDialog(const QString& key) const { return m_viewCache.value(key); }

private:
    Services m_services;
    model::cluster::ClusterContext m_cluster;
    bool m_update;
    QHash<QString, QPointer<QDialog>> m_viewCache;
};

} // namespace orvanta::gui::panels::registry::actions
