#include "gui/preferences/ShowPreferencesAction.h"

#include "common/service/VeDialogService.h"
#include "gui/preferences/PreferencesDialogView.h"

#include <memory>

namespace orvanta::gui::preferencesdialog {

void ShowPreferencesAction::execute()
{
    auto dialog = std::make_unique<PreferencesDialogView>(m_core);
    m_core.getDialogService()->showCustomDialogAndWait(*dialog);
}

} // namespace orvanta::gui::preferencesdialog
