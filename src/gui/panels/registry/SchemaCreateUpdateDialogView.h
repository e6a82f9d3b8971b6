#pragma once

#include "gui/panels/registry/RegistryPanel.h"
#include "gui/util/BaseDialog.h"
#include "model/cluster/ClusterContext.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QTimer;

namespace Ui {
class SchemaCreateUpdateDialog;
}

namespace orvanta::widgets::controls::codearea {
class JSONCodeArea;
}

namespace orvanta::gui::panels::registry {

class SchemaCreateUpdateDialogViewModel;

// The dialog that registers a schema: a new subject (create mode) or a new
// version of the selected one (update mode, where it also checks the text
// against the latest version and sets the subject's level). The text is
// checked 800 ms after the last edit. Not modal; it closes on a disconnect.
class SchemaCreateUpdateDialogView : public util::BaseDialog
{
    Q_OBJECT

public:
    SchemaCreateUpdateDialogView(
        Services services, model::cluster::ClusterContext cluster, bool update, QWidget* parent = nullptr);
    ~SchemaCreateUpdateDialogView() override;

    SchemaCreateUpdateDialogViewModel* viewModel() const { return m_viewModel; }
    // Runs the pending schema check now (tests).
    void runSchemaCheck();

private:
    // The constructor's steps, in order.
    void setUpFields();
    void setUpEditor();
    void bindFields();
    void connectButtons();
    void startSchemaChecks();

    QLineEdit* subjectEdit() const;
    QComboBox* typeCombo() const;
    void applyMode();
    void showResult();

    Services m_services;
    model::cluster::ClusterContext m_cluster;
    SchemaCreateUpdateDialogViewModel* m_viewModel;
    widgets::controls::codearea::JSONCodeArea* m_code = nullptr;
    QTimer* m_checkPause = nullptr;
    std::unique_ptr<Ui::SchemaCreateUpdateDialog> m_ui;
};

} // namespace orvanta::gui::panels::registry
