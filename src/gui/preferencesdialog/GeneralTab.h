#pragma once

#include "gui/preferencesdialog/GeneralTabViewModel.h"
#include "gui/preferencesdialog/PreferencesTab.h"

#include <QtWidgets/QFrame>
#include <memory>

namespace Ui {
class GeneralTab;
}

namespace orvanta::gui::preferencesdialog {

// The General tab's form, bound to its view model.
class GeneralTab : public QFrame, public PreferencesTab
{
    Q_OBJECT

public:
    GeneralTab(common::service::VeDialogService& dialogService, ::orvanta::preferences::WorkspacePreferences& workspace,
        QWidget* parent = nullptr);
    ~GeneralTab() override;

    QString getTabName() const override;
    QWidget* getBuilder() override { return this; }
    PreferenceTabViewModel& getViewModel() override { return *m_viewModel; }
    GeneralTabViewModel& viewModel() const { return *m_viewModel; }

private:
    GeneralTabViewModel* m_viewModel;
    std::unique_ptr<Ui::GeneralTab> m_ui;
};

} // namespace orvanta::gui::preferencesdialog
