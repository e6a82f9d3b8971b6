#pragma once

#include "gui/panels/registry/RegistryPanel.h"
#include "gui/util/BaseDialog.h"
#include "model/cluster/ClusterContext.h"

#include <QtCore/QString>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace Ui {
class SchemaDeleteDialog;
}

namespace orvanta::gui::panels::registry {

// What the delete dialog answered.
struct SchemaDeleteResponse
{
    enum class DeleteChoice { CANCEL, ALL, LATEST, VERSION };
    DeleteChoice choice = DeleteChoice::CANCEL;
    bool hardDelete = false;
    // The version to delete: the given one, or for LATEST the latest version
    // the user saw when the dialog was opened.
    QString version;
};

// Asks what to delete of one subject: the latest version or all versions,
// or the one version it was opened for, softly (the default) or for good.
// Not modal; "Are you sure?" comes before it accepts. Closing it in any
// other way, the cluster's disconnect included, answers CANCEL.
class SchemaDeleteDialogView : public util::BaseDialog
{
    Q_OBJECT

public:
    // seenLatestVersion: the latest version shown for the subject (without a fixed version).
    SchemaDeleteDialogView(Services services, model::cluster::ClusterContext cluster, QString subject,
        std::optional<QString> version, QString seenLatestVersion, QWidget* parent = nullptr);
    ~SchemaDeleteDialogView() override;

    SchemaDeleteResponse response() const { return m_response; }

    static const QString LATEST_VERSION;
    static const QString ALL_VERSIONS;

Q_SIGNALS:
    void answered(const orvanta::gui::panels::registry::SchemaDeleteResponse& response);

private:
    void confirmDelete();
    SchemaDeleteResponse deleteAnswer() const;

    Services m_services;
    model::cluster::ClusterContext m_cluster;
    QString m_subject;
    std::optional<QString> m_version;
    QString m_seenLatestVersion;
    SchemaDeleteResponse m_response;
    std::unique_ptr<Ui::SchemaDeleteDialog> m_ui;
    QComboBox* m_versionDropdown = nullptr;
    QCheckBox* m_softDelete = nullptr;
    QPushButton* m_deleteButton = nullptr;
};

} // namespace orvanta::gui::panels::registry
