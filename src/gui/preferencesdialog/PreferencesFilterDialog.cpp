/*
 * Connects a table, a search field, a check box and a count label to one view model that does the
 * filtering; the dialog itself keeps no rows. Input goes from the widgets straight into the
 * model's setters, and the result comes back through the model reset and its changed signal.
 */
#include "gui/preferencesdialog/PreferencesFilterDialog.h"

#include "gui/preferencesdialog/PreferencesFilterViewModel.h"
#include "ui_PreferencesFilter.h"
#include "widgets/binding/PropertyBinder.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

namespace orvanta::gui::preferencesdialog {

PreferencesFilterDialog::PreferencesFilterDialog(
    const ::orvanta::preferences::OrvantaPreferences& preferences, QWidget* parent)
    : util::BaseDialog(parent)
    , m_viewModel(new PreferencesFilterViewModel(preferences, this))
    , m_ui(std::make_unique<Ui::PreferencesFilter>())
{
    m_ui->setupUi(this);
    resize(950, 600);
    Ui::PreferencesFilter& ui = *m_ui;
    auto* vm = m_viewModel;
    // The view does not take ownership of the model; the model lives as long as the dialog, its
    // QObject parent.
    ui.table->setModel(vm);
    ui.table->horizontalHeader()->setSectionResizeMode(PreferencesFilterViewModel::KEY, QHeaderView::Stretch);
    ui.table->horizontalHeader()->setSectionResizeMode(PreferencesFilterViewModel::VALUE, QHeaderView::Stretch);
    connect(ui.searchField, &QLineEdit::textChanged, vm, &PreferencesFilterViewModel::setKeyFilter);
    connect(
        ui.showOnlyDeviatingPreferenceOptions, &QCheckBox::toggled, vm, &PreferencesFilterViewModel::setDeviatingOnly);
    // The count is the number of rows left after filtering, so it has to follow the model and not
    // the stored settings.
    widgets::binding::PropertyBinder::follow(
        vm, "countText", ui.count, [this] { m_ui->count->setText(m_viewModel->countText()); });
    connect(ui.buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Defined here because destroying the unique_ptr needs the complete Ui::PreferencesFilter, which
// the header only declares.
PreferencesFilterDialog::~PreferencesFilterDialog() = default;

} // namespace orvanta::gui::preferencesdialog
