/*
 * Deletes the active cluster's definition once the user confirms, and reports how it went. Control
 * runs from the question to a background task, and from there to a success or a failure callback.
 * The callbacks work on copies taken beforehand, so only the finished signal depends on the
 * command still existing.
 */
#include "gui/navigator/actions/DeleteClusterConfigAction.h"

#include "common/localization/Localization.h"
#include "common/logging/ExceptionLogging.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"
#include "gui/action/ActionHelper.h"
#include "gui/async/ViewTask.h"
#include "logic/cluster/ClusterSessionService.h"
#include "logic/state/OrvantaStateManager.h"
#include "preferences/InternalPreferences.h"
#include "preferences/OrvantaPreferences.h"

#include <QtCore/QPointer>

namespace orvanta::gui::navigator::actions {

using common::localization::Localization;
using model::cluster::ClusterContext;

DeleteClusterConfigAction::DeleteClusterConfigAction(const NavigatorServices& services, QObject* parent)
    : action::SimpleCommand(parent)
    , m_services(services)
{
    // The state manager is dereferenced here, so the bundle must already hold one when the command
    // is constructed.
    bindExecutable(action::ActionHelper::needsActiveCluster(*m_services.getStateManager()));
}

void DeleteClusterConfigAction::execute()
{
    const auto active = m_services.getStateManager()->activeClusterProperty().get();
    if (!active) {
        log()->error("Attempting to delete a non-active cluster, why?");
        return;
    }
    // Question and deletion share this one value: if A is active when the dialog opens and B
    // becomes active before the answer, A is still the one deleted.
    const ClusterContext cluster = *active;
    if (!m_services.getDialogService()->showConfirmationDialogAndWait(
            Localization::lang(QStringLiteral("Delete %0"), cluster.getClusterProperties().getName()),
            Localization::lang(QStringLiteral("Are you sure you want to delete this config?")),
            Localization::lang(QStringLiteral("Delete")), Localization::lang(QStringLiteral("Cancel")))) {
        // Declining emits no finished signal; listeners hear only of deletions that were
        // attempted.
        return;
    }
    const bool portable = m_services.getPreferencesService()->getInternalPreferences().memoryStickMode();
    // Copying the bundle frees the lambdas from this command, but its pointers are not owned, so
    // the services themselves must outlive the task.
    const NavigatorServices services = m_services;
    QPointer<DeleteClusterConfigAction> self(this);
    // The list follows the file even when the command has gone; a keyring
    // that is slow to answer can hold the save, so the task shows.
    async::TaskRunner(m_services.tasks(), async::Mask::None)
        .shownToUser()
        .runOutliving(
            Localization::lang(QStringLiteral("Deleting cluster config")),
            [services, portable, cluster] { services.session().deleteDefinition(portable, cluster); },
            [services, self]() {
                services.getDialogService()->notify(Localization::lang(QStringLiteral("Deleted cluster config")));
                // The pointer is null once the command is destroyed; the user has been notified by
                // then either way.
                if (self) {
                    Q_EMIT self->finished(true);
                }
            },
            QString(),
            [services, self](std::exception_ptr error) {
                common::logging::logException(*log(), spdlog::level::err,
                    QStringLiteral("A problem occurred when trying to remove the cluster configuration"), error);
                services.getDialogService()->showErrorDialog(Localization::lang(QStringLiteral("Remove Kafka Cluster")),
                    Localization::lang(QStringLiteral("Error saving config file.")), error);
                if (self) {
                    Q_EMIT self->finished(false);
                }
            });
}

} // namespace orvanta::gui::navigator::actions
