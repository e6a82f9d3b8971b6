/*
 * Asks the desktop service to open the logs folder with the user's external application
 * preferences, and reports an I/O failure in the log and in a dialog.
 */
#include "gui/action/OpenLogsFolderAction.h"

#include "common/desktop/VeDesktop.h"
#include "common/exception/IOException.h"
#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/preferences/ExternalApplicationsPreferences.h"
#include "common/service/VeDialogService.h"
#include "logic/cluster/ClusterConfigService.h"
#include "logic/injector/CoreServices.h"
#include "preferences/InternalPreferences.h"
#include "preferences/OrvantaPreferences.h"

#include <QtCore/QFileInfo>

namespace orvanta::gui::action {

OpenLogsFolderAction::OpenLogsFolderAction(const logic::injector::CoreServices& coreServices, QObject* parent)
    : SimpleCommand(parent)
    , m_coreServices(coreServices)
{ }

void OpenLogsFolderAction::execute()
{
    // Created at the first run and shared by later runs of all instances.
    static const auto log = common::logging::logger("OpenLogsFolderAction");
    auto& preferences = *m_coreServices.getPreferencesService();
    auto& dialogService = *m_coreServices.getDialogService();
    try {
        // The dialog service goes along with the call, and is used again below if the call throws.
        m_coreServices.getVeDesktop()->openLogsFolder(preferences.getExternalApplicationsPreferences(), dialogService);
    } catch (const common::exception::IOException&) {
        // The pointer keeps the exception with its real type, also when it is a subclass of
        // IOException; other exception types are not handled here.
        const std::exception_ptr error = std::current_exception();
        log->error("Could not open logs folder: {}", common::exception::ExceptionText::message(error));
        dialogService.showErrorDialogAndWait(
            common::localization::Localization::lang("Could not open logs folder"), error);
    }
}

} // namespace orvanta::gui::action
