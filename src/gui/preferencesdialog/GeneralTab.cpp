#include "gui/preferencesdialog/GeneralTab.h"

#include "common/localization/Localization.h"
#include "ui_GeneralTab.h"
#include "widgets/binding/PropertyBinder.h"

#include <QtGui/QRegularExpressionValidator>

namespace orvanta::gui::preferencesdialog {

using common::localization::Localization;
using widgets::binding::PropertyBinder;

GeneralTab::GeneralTab(common::service::VeDialogService& dialogService,
    ::orvanta::preferences::WorkspacePreferences& workspace, QWidget* parent)
    : QFrame(parent)
    , m_viewModel(new GeneralTabViewModel(dialogService, workspace, this))
    , m_ui(std::make_unique<Ui::GeneralTab>())
{
    m_ui->setupUi(this);
    Ui::GeneralTab& ui = *m_ui;
    ui.language->addItems(GeneralTabViewModel::languageNames());
    ui.theme->addItems(GeneralTabViewModel::themeNames());
    ui.fontSize->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), ui.fontSize));

    auto* vm = m_viewModel;
    PropertyBinder::bindAll(this, vm);
    PropertyBinder::bind(ui.theme, vm, "selectedTheme");
    PropertyBinder::bindError(ui.fontSize, vm, "fontSizeError");
    PropertyBinder::follow(
        vm, "fontOverride", ui.fontSizeBox, [this] { m_ui->fontSizeBox->setEnabled(m_viewModel->fontOverride()); });
}

GeneralTab::~GeneralTab() = default;

QString GeneralTab::getTabName() const
{
    return Localization::lang("General");
}

} // namespace orvanta::gui::preferencesdialog
