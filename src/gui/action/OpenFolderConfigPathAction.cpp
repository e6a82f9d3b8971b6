/*
 * Shows the cluster definitions file in the desktop's file browser, taking the path from the
 * cluster configuration service and reporting an I/O failure both in the log and in a dialog.
 */
#include "gui/action/OpenFolderConfigPathAction.h"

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

// The member is a CoreServices object, not a reference, so the argument need not outlive the
// constructor.
OpenFolderConfigPathAction::OpenFolderConfigPathAction(
    const logic::injector::CoreServices& coreServices, QObject* parent)
    : SimpleCommand(parent)
    , m_coreServices(coreServices)
{ }

void OpenFolderConfigPathAction::execute()
{
    static const auto log = common::logging::logger("OpenFolderConfigPathAction");
    auto& preferences = *m_coreServices.getPreferencesService();
    auto& dialogService = *m_coreServices.getDialogService();
    try {
        // The memory stick mode is read on each run, so a changed preference takes effect at the
        // next execute().
        const bool portable = preferences.getInternalPreferences().memoryStickMode();
        const QString configFile = m_coreServices.getClusterConfigService()->getConfigFilePath(portable);
        m_coreServices.getVeDesktop()->openFolderAndSelectFile(
            configFile, preferences.getExternalApplicationsPreferences(), dialogService);
    } catch (const common::exception::IOException&) {
        // Captured inside the handler, where it is still the current exception; log and dialog
        // share it. Exceptions of other types pass on to the caller.
        const std::exception_ptr error = std::current_exception();
        log->error("Could not open folder: {}", common::exception::ExceptionText::message(error));
        dialogService.showErrorDialogAndWait(common::localization::Localization::lang("Could not open folder"), error);
    }
}

} // namespace orvanta::gui::action
