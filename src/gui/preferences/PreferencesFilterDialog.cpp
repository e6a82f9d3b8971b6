#include "gui/preferences/PreferencesFilterDialog.h"

#include "common/localization/Localization.h"
#include "gui/preferences/PreferencesFilterViewModel.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::gui::preferencesdialog {

using common::localization::Localization;

PreferencesFilterDialog::PreferencesFilterDialog(
    const ::orvanta::preferences::OrvantaPreferences& preferences, QWidget* parent)
    : util::BaseDialog(parent)
    , m_viewModel(new PreferencesFilterViewModel(preferences, this))
{
    setObjectName(QStringLiteral("preferencesFilterDialog"));
    setWindowTitle(Localization::lang("Preferences"));
    resize(950, 600);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    top->setSpacing(20);
    auto* search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("searchField"));
    search->setPlaceholderText(Localization::lang("Search"));
    auto* deviating
        = new QCheckBox(Localization::lang("Show only preferences deviating from their default value"), this);
    deviating->setObjectName(QStringLiteral("showOnlyDeviatingPreferenceOptions"));
    top->addWidget(search);
    top->addWidget(deviating);
    top->addStretch();
    root->addLayout(top);
    auto* table = new QTableView(this);
    table->setObjectName(QStringLiteral("table"));
    table->setModel(m_viewModel);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(PreferencesFilterViewModel::KEY, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(PreferencesFilterViewModel::VALUE, QHeaderView::Stretch);
    root->addWidget(table, 1);
    auto* count = new QLabel(m_viewModel->countText(), this);
    count->setObjectName(QStringLiteral("count"));
    root->addWidget(count, 0, Qt::AlignRight);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Close, this);
    root->addWidget(box);

    auto* vm = m_viewModel;
    connect(search, &QLineEdit::textChanged, vm, &PreferencesFilterViewModel::setKeyFilter);
    connect(deviating, &QCheckBox::toggled, vm, &PreferencesFilterViewModel::setDeviatingOnly);
    connect(vm, &PreferencesFilterViewModel::changed, count, [count, vm] { count->setText(vm->countText()); });
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

} // namespace orvanta::gui::preferencesdialog
