#pragma once

#include "gui/panels/topics/TopicsPanel.h"
#include "gui/panels/topics/create/TopicCreateUpdateDialogViewModel.h"
#include "gui/util/ClosableClusterDialog.h"

#include <QtCore/QList>
#include <memory>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace Ui {
class TopicCreateUpdateDialog;
}

namespace orvanta::widgets::controls {
class InfoComboBox;
class InfoCustomTextField;
class InfoIntegerSpinner;
class InfoLabel;
class InfoLongSpinner;
class InfoTextField;
} // namespace orvanta::widgets::controls
namespace orvanta::widgets::controls::spinner {
class NumberSpinner;
}
namespace orvanta::widgets::validation {
class ValidationSupport;
}

namespace orvanta::gui::panels::topics::create {

// The non-modal dialog that creates a topic or changes the cluster's
// selected topic: its name, partitions and replication factor, the common
// settings with quick links, rows of other settings, and in update mode the
// "Advanced" tab that raises the partition count or sets the replication
// factor.
class TopicCreateUpdateDialogView : public util::ClosableClusterDialog
{
    Q_OBJECT

public:
    TopicCreateUpdateDialogView(
        const Services& services, model::cluster::ClusterContext context, bool update, QWidget* parent = nullptr);
    ~TopicCreateUpdateDialogView() override;

    TopicCreateUpdateDialogViewModel& getViewModel() const { return *m_viewModel; }

    // Adds one other-property row; returns its key chooser and value field.
    void addOtherProperty();
    // Writes the value into the field's editor as if typed and commits it.
    static void applyQuickLink(widgets::controls::spinner::NumberSpinner* spinner, qint64 value);
    static QLineEdit* editorOf(widgets::controls::spinner::NumberSpinner* spinner);

private:
    struct OtherRow
    {
        QComboBox* key;
        widgets::controls::InfoCustomTextField* value;
        QLabel* remove;
    };

    void setupForm();
    // Fills the box with links that write their value into the spinner.
    void fillQuickLinks(QWidget* box, widgets::controls::spinner::NumberSpinner* spinner,
        const QList<std::tuple<QString, QString, qint64>>& links);
    void explainWith(
        widgets::controls::spinner::NumberSpinner* spinner, QLabel* label, std::function<QString(qint64)> format);
    void removeOtherProperty(QComboBox* key);
    void pushOtherProperties();
    void applyMode();
    void setupHints();
    void setupValidation();

    Services m_services;
    bool m_update;
    TopicCreateUpdateDialogViewModel* m_viewModel;
    std::unique_ptr<Ui::TopicCreateUpdateDialog> m_ui;
    widgets::validation::ValidationSupport* m_validation = nullptr;
    QList<OtherRow> m_rows;

    QLabel* m_descriptionLabel = nullptr;
    QTabWidget* m_tabPane = nullptr;
    QWidget* m_propertiesTab = nullptr;
    QWidget* m_advancedTab = nullptr;
    widgets::controls::InfoTextField* m_name = nullptr;
    widgets::controls::InfoIntegerSpinner* m_partitions = nullptr;
    widgets::controls::InfoIntegerSpinner* m_replicationFactor = nullptr;
    widgets::controls::InfoLabel* m_propertiesHeader = nullptr;
    widgets::controls::InfoIntegerSpinner* m_minInSyncReplicas = nullptr;
    widgets::controls::InfoComboBox* m_cleanupPolicy = nullptr;
    widgets::controls::InfoLongSpinner* m_retentionTimeMs = nullptr;
    QLabel* m_retentionDurationLbl = nullptr;
    widgets::controls::InfoLongSpinner* m_retentionSizeBytes = nullptr;
    QLabel* m_retentionSizeLbl = nullptr;
    widgets::controls::InfoIntegerSpinner* m_maxMessageSizeBytes = nullptr;
    QLabel* m_maxMessageSizeLbl = nullptr;
    widgets::controls::InfoLabel* m_otherPropertiesHeader = nullptr;
    QGridLayout* m_otherGrid = nullptr;
    QPushButton* m_createUpdateBtn = nullptr;
    widgets::controls::InfoIntegerSpinner* m_partitionsUpdate = nullptr;
    widgets::controls::InfoIntegerSpinner* m_replicationFactorUpdate = nullptr;
    QPushButton* m_increasePartitionsBtn = nullptr;
    QPushButton* m_setReplicationFactorBtn = nullptr;
};

} // namespace orvanta::gui::panels::topics::create
