/*
 * Keeps the services the preferences dialog needs and, on each execution, creates a dialog and
 * hands it to the dialog service to show.
 */
#include "gui/preferencesdialog/ShowPreferencesAction.h"

#include "common/service/VeDialogService.h"
#include "gui/preferencesdialog/PreferencesDialogView.h"
#include "logic/injector/CoreServices.h"

namespace orvanta::gui::preferencesdialog {

ShowPreferencesAction::ShowPreferencesAction(const logic::injector::CoreServices& core)
    : m_services(PreferencesServices::from(core))
{ }

void ShowPreferencesAction::execute()
{
    auto* dialog = new PreferencesDialogView(m_services);
    // Closing deletes the dialog, so no pointer to it is kept here.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    m_services.getDialogService()->showCustomDialog(*dialog);
}

} // namespace orvanta::gui::preferencesdialog
