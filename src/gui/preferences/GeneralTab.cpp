/*
 * Builds the General tab and ties its controls to a view model that the tab owns. Widgets are
 * created and laid out first and bound afterwards, and each binding copies the model's value into
 * its control at once. From then on user edits go to the model, and its changed() signal brings
 * every bound control up to date. The font size row also depends on the override box, through the
 * model rather than directly.
 */
#include "gui/preferences/GeneralTab.h"

#include "common/localization/Localization.h"
#include "gui/preferences/Binding.h"
#include "gui/preferences/TabLayout.h"

#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>

namespace orvanta::gui::preferencesdialog {

using common::localization::Localization;

GeneralTab::GeneralTab(common::service::VeDialogService& dialogService,
    ::orvanta::preferences::WorkspacePreferences& workspace, QWidget* parent)
    : QFrame(parent)
    , m_viewModel(new GeneralTabViewModel(dialogService, workspace, this))
{
    setObjectName(QStringLiteral("generalTab"));
    auto* root = new QVBoxLayout(this);
    // The dialog's style sheet gives the tab its padding.
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(10);
    root->addWidget(TabLayout::title(Localization::lang("General"), this));
    QGridLayout* grid = TabLayout::grid(root, 4);
    grid->addWidget(TabLayout::section(Localization::lang("Appearance"), this), 0, 0, 1, 2);

    auto* language = new QComboBox(this);
    language->setObjectName(QStringLiteral("language"));
    language->addItems(GeneralTabViewModel::languageNames());
    language->setMinimumWidth(200);
    grid->addWidget(new QLabel(Localization::lang("Language"), this), 1, 0);
    grid->addWidget(language, 1, 1, Qt::AlignLeft);

    auto* theme = new QComboBox(this);
    theme->setObjectName(QStringLiteral("theme"));
    theme->addItems(GeneralTabViewModel::themeNames());
    theme->setMinimumWidth(200);
    grid->addWidget(new QLabel(Localization::lang("Visual theme"), this), 2, 0);
    grid->addWidget(theme, 2, 1, Qt::AlignLeft);

    auto* fontOverride = new QCheckBox(Localization::lang("Override default font settings"), this);
    fontOverride->setObjectName(QStringLiteral("fontOverride"));
    // Groups the label and the field so that one setEnabled() call switches both.
    auto* sizeBox = new QWidget(this);
    auto* sizeRow = new QHBoxLayout(sizeBox);
    sizeRow->setContentsMargins(0, 0, 0, 0);
    sizeRow->setSpacing(4);
    auto* fontSize = new QLineEdit(sizeBox);
    fontSize->setObjectName(QStringLiteral("fontSize"));
    fontSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fontSize->setMaximumWidth(80);
    // Blocks typing anything but digits, yet accepts an empty field, so the user can clear it
    // before entering a new size. Whether the number is acceptable is left to fontSizeError().
    fontSize->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), fontSize));
    sizeRow->addWidget(new QLabel(Localization::lang("Size"), sizeBox));
    sizeRow->addWidget(fontSize);
    sizeRow->addStretch();
    grid->addWidget(fontOverride, 4, 0);
    grid->addWidget(sizeBox, 4, 1);

    root->addWidget(TabLayout::section(Localization::lang("User interface"), this));
    auto* openLast = new QCheckBox(Localization::lang("Open last edited libraries on startup"), this);
    openLast->setObjectName(QStringLiteral("openLastStartup"));
    auto* showHints
        = new QCheckBox(Localization::lang("Show hints (i.e. helpful tooltips, suggestions and explanation)"), this);
    showHints->setObjectName(QStringLiteral("showHints"));
    root->addWidget(openLast);
    root->addWidget(showHints);
    root->addStretch();

    auto* vm = m_viewModel;
    // The selection travels as an index, so the box must keep the order of themeNames(). Only a
    // choice by the user is written back; an index set from the model does not echo to it.
    bindIndex<GeneralTabViewModel>(
        theme, vm, [vm] { return vm->selectedTheme(); }, [vm](int i) { vm->setSelectedTheme(i); });
    bindChecked<GeneralTabViewModel>(
        fontOverride, vm, [vm] { return vm->fontOverride(); }, [vm](bool on) { vm->setFontOverride(on); });
    bindText<GeneralTabViewModel>(
        fontSize, vm, [vm] { return vm->fontSize(); }, [vm](const QString& text) { vm->setFontSize(text); });
    // Reports the error only while the field is enabled, and checks again when that state changes.
    bindError<GeneralTabViewModel>(fontSize, vm, [vm] { return vm->fontSizeError(); });
    bindChecked<GeneralTabViewModel>(
        openLast, vm, [vm] { return vm->openLastStartup(); }, [vm](bool on) { vm->setOpenLastStartup(on); });
    bindChecked<GeneralTabViewModel>(
        showHints, vm, [vm] { return vm->showHints(); }, [vm](bool on) { vm->setShowHints(on); });
    // On each change the error binding, connected earlier, runs before this and still sees the old
    // enabled state. Switching the box then sends an enabled change to the field inside it, which
    // makes the binding look again. So with a bad size entered, unticking the override clears the
    // mark, and ticking it brings the mark back.
    const auto enableSize = [sizeBox, vm] { sizeBox->setEnabled(vm->fontOverride()); };
    // Sets the starting state, as changed() has not been emitted for it.
    enableSize();
    connect(vm, &GeneralTabViewModel::changed, sizeBox, enableSize);
}

QString GeneralTab::getTabName() const
{
    return Localization::lang("General");
}

} // namespace orvanta::gui::preferencesdialog
