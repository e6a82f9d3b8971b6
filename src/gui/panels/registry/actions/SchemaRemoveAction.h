#pragma once

#include "gui/action/SimpleCommand.h"
#include "gui/panels/registry/RegistryPanel.h"
#include "gui/panels/registry/SchemaDeleteDialogView.h"
#include "model/cluster/ClusterContext.h"
#include "model/sr/SubjectWithCompatibilityLevel.h"

#include <QtCore/QPointer>
#include <optional>

namespace orvanta::gui::panels::registry::actions {

// Asks with the delete dialog what to delete of a subject (the row's, else
// the store's selection) and deletes it: exactly the version the user saw,
// then reads the subject back so the tables show what the registry has.
// While a delete dialog of the cluster is open no second one opens.
class SchemaRemoveAction : public action::SimpleCommand
{
    Q_OBJECT

public:
    using Schema = pt::sr::model::SubjectWithCompatibilityLevel;

    SchemaRemoveAction(Services services, model::cluster::ClusterContext cluster, std::optional<Schema> row,
        std::optional<QString> version, QObject* parent = nullptr);
    void execute() override;

    // Carries out an answer of the delete dialog in the background (GUI thread).
    static void remove(const Services& services, const model::cluster::ClusterContext& cluster, const QString& subject,
        const SchemaDeleteResponse& response);
    // The delete dialog open for the cluster, if any.
    static SchemaDeleteDialogView* openDialog(const model::cluster::ClusterContext& cluster);

private:
    Services m_services;
    model::cluster::ClusterContext m_cluster;
    std::optional<Schema> m_row;
    std::optional<QString> m_version;
};

} // namespace orvanta::gui::panels::registry::actions
