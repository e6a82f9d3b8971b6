#pragma once

#include "gui/util/BaseDialog.h"
#include "logic/injector/CoreServices.h"
#include "model/cluster/ClusterContext.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace Ui {
class SchemaCreateUpdateDialog;
}

namespace orvanta::widgets::controls {
class InfoButton;
class InfoLabel;
namespace codearea {
class JSONCodeArea;
}
namespace grid {
class KeyValueGridPane;
}
} // namespace orvanta::widgets::controls

namespace orvanta::gui::panels::registry {

class CompatibilityInfoCombo;
class SchemaCreateUpdateDialogViewModel;

// The dialog that registers a schema: a new subject (create mode) or a new
// version of the selected one (update mode, where it also checks the text
// against the latest version and sets the subject's level). The text is
// checked 800 ms after the last edit. Not modal; it closes on a disconnect.
class SchemaCreateUpdateDialogView : public util::BaseDialog
{
    Q_OBJECT

public:
    SchemaCreateUpdateDialogView(logic::injector::CoreServices core, model::cluster::ClusterContext cluster,
        bool update, QWidget* parent = nullptr);
    ~SchemaCreateUpdateDialogView() override;

    SchemaCreateUpdateDialogViewModel* viewModel() const { return m_viewModel; }
    // Runs the pending schema check now (tests).
    void runSchemaCheck();

private:
    void applyMode();
    void showResult();

    logic::injector::CoreServices m_core;
    model::cluster::ClusterContext m_cluster;
    SchemaCreateUpdateDialogViewModel* m_viewModel;
    QLabel* m_description = nullptr;
    QLabel* m_descriptionIcon = nullptr;
    QLineEdit* m_subject = nullptr;
    QLabel* m_subjectError = nullptr;
    QComboBox* m_schemaType = nullptr;
    QLabel* m_compatibilityLbl = nullptr;
    CompatibilityInfoCombo* m_compatibilityViewOnly = nullptr;
    widgets::controls::codearea::JSONCodeArea* m_code = nullptr;
    QWidget* m_compatHbox = nullptr;
    CompatibilityInfoCombo* m_setCompatibility = nullptr;
    widgets::controls::InfoButton* m_setButton = nullptr;
    QLabel* m_resultLabel = nullptr;
    widgets::controls::grid::KeyValueGridPane* m_resultGrid = nullptr;
    QWidget* m_validationHbox = nullptr;
    widgets::controls::InfoLabel* m_validationResult = nullptr;
    widgets::controls::InfoButton* m_checkButton = nullptr;
    QPushButton* m_createUpdateButton = nullptr;
    QTimer* m_checkPause = nullptr;
    std::unique_ptr<Ui::SchemaCreateUpdateDialog> m_ui;
};

} // namespace orvanta::gui::panels::registry
