/*
 * Declares the tab widget that pairs the generated form with a borrowed view model and answers the
 * dialog's common tab interface by forwarding to one or the other.
 */
#pragma once

#include "gui/connection/properties/ClusterPropertiesTab.h"

#include <memory>

namespace Ui {
class GeneralProperties;
}

namespace orvanta::widgets::validation {
class ValidationSupport;
}

namespace orvanta::gui::connection::properties::general {

class GeneralPropertiesViewModel;

// The cluster's name and bootstrap servers (GeneralProperties.ui), both
// marked while blank.
class GeneralPropertiesView : public ClusterPropertiesTab
{
    Q_OBJECT

public:
    explicit GeneralPropertiesView(GeneralPropertiesViewModel* viewModel, QWidget* parent = nullptr);
    ~GeneralPropertiesView() override;

    QString getTabName() const override;
    PropertiesTabViewModel* getViewModel() const override;
    void addShowInfoBoolean(const widgets::controls::helpers::ObservedValue& show) override;

private:
    // Not owned: set once by the constructor and not deleted by the view.
    GeneralPropertiesViewModel* m_viewModel;
    std::unique_ptr<Ui::GeneralProperties> m_ui;
    // Null until the constructor body creates it, after the form's widgets exist.
    widgets::validation::ValidationSupport* m_visualizer;
};

} // namespace orvanta::gui::connection::properties::general
