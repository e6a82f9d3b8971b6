#include "gui/preferencesdialog/ShowPreferencesAction.h"

#include "common/service/VeDialogService.h"
#include "gui/preferencesdialog/PreferencesDialogView.h"

namespace orvanta::gui::preferencesdialog {

void ShowPreferencesAction::execute()
{
    auto* dialog = new PreferencesDialogView(m_core);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    m_core.getDialogService()->showCustomDialog(*dialog);
}

} // namespace orvanta::gui::preferencesdialog
