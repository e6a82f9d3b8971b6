#pragma once

#include "gui/connection/properties/ClusterPropertiesTab.h"

#include <memory>

class QBoxLayout;
class QLabel;

namespace Ui {
class SecurityBase;
}

namespace orvanta::widgets::controls {
class InfoComboBox;
}

namespace orvanta::widgets::validation {
class ValidationSupport;
}

namespace orvanta::gui::connection::properties {

class SecurityViewModelBase;

// The TLS material both the Security and the Schema Registry tab show
// (SecurityBase.ui): the "SSL/TLS" grid with the trust store, "SSL
// Validation" and the two-way switch, and the key-store grid below it. The
// store password rows hide for PEM stores; the sections show as the view
// model says.
class SecurityViewBase : public ClusterPropertiesTab
{
    Q_OBJECT

public:
    ~SecurityViewBase() override;

    void addShowInfoBoolean(const widgets::controls::helpers::ObservedValue& show) override;

protected:
    SecurityViewBase(SecurityViewModelBase* viewModel, QWidget* parent);

    // Puts the two grids into the tab's layout at index.
    void insertTlsStores(QBoxLayout* layout, int index);
    widgets::validation::ValidationSupport* visualizer() const { return m_visualizer; }

    static QLabel* header(QLabel* label, const QString& text);
    // The tab's grids give their label column the width of the widest label
    // of all of them, so that every field starts at the same x.
    void alignLabelColumns();
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The label of a row: its text from the catalogue.
    static void labelText(QLabel* label, const char* key);

private:
    void setupTlsStores();
    void setupKeyTypeChooser(widgets::controls::InfoComboBox* chooser, const QString& comboId);
    void showSections();

    SecurityViewModelBase* m_tlsModel;
    std::unique_ptr<Ui::SecurityBase> m_tls;
    QWidget* m_tlsStores;
    widgets::validation::ValidationSupport* m_visualizer;
};

} // namespace orvanta::gui::connection::properties
