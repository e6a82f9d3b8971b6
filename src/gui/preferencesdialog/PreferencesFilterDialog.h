#pragma once

#include "gui/util/BaseDialog.h"

#include <memory>

namespace Ui {
class PreferencesFilter;
}

namespace orvanta::preferences {
class OrvantaPreferences;
}

namespace orvanta::gui::preferencesdialog {

class PreferencesFilterViewModel;

// The list of every stored setting beside its default, with a key filter and
// the switch to show only the settings that deviate from their default.
class PreferencesFilterDialog : public util::BaseDialog
{
    Q_OBJECT

public:
    explicit PreferencesFilterDialog(
        const ::orvanta::preferences::OrvantaPreferences& preferences, QWidget* parent = nullptr);
    ~PreferencesFilterDialog() override;

    PreferencesFilterViewModel& getViewModel() const { return *m_viewModel; }

private:
    PreferencesFilterViewModel* m_viewModel;
    std::unique_ptr<Ui::PreferencesFilter> m_ui;
};

} // namespace orvanta::gui::preferencesdialog
