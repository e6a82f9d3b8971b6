/*
 * Lets the user enter a new cluster definition or edit the active one in a dialog, then saves the
 * accepted result in a background task. Showing the dialog and saving are separate steps joined by
 * the dialog's finished signal. A command destroyed while the dialog is open saves nothing,
 * whereas a save already started carries on without it.
 */
#include "gui/navigator/actions/SaveClusterConfigAction.h"

#include "common/localization/Localization.h"
#include "common/logging/ExceptionLogging.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"
#include "gui/action/ActionHelper.h"
#include "gui/async/ViewTask.h"
#include "gui/connection/properties/ClusterPropertiesView.h"
#include "gui/util/ViewMaker.h"
#include "logic/cluster/ClusterSessionService.h"
#include "logic/state/OrvantaStateManager.h"
#include "preferences/InternalPreferences.h"
#include "preferences/OrvantaPreferences.h"

#include <QtCore/QPointer>

namespace orvanta::gui::navigator::actions {

using common::localization::Localization;
using model::cluster::ClusterContext;

SaveClusterConfigAction::SaveClusterConfigAction(const NavigatorServices& services, bool edit, QObject* parent)
    : action::SimpleCommand(parent)
    , m_services(services)
    , m_edit(edit)
{
    // Adding a cluster does not depend on an active one, so only the edit command follows the
    // connection state.
    if (!m_edit) {
        return;
    }
    m_activeSubscription
        = action::ActionHelper::followActiveConnectionState(*this, *m_services.getStateManager(), false);
}

SaveClusterConfigAction::~SaveClusterConfigAction()
{
    // The subscription was set up with a reference to this command, so it ends here while the
    // object is still whole.
    m_activeSubscription.unsubscribe();
}

void SaveClusterConfigAction::execute()
{
    // Stays empty when adding, which is how the view is told that there is no definition to edit.
    std::optional<ClusterContext> edited;
    if (m_edit) {
        edited = m_services.getStateManager()->activeClusterProperty().get();
        if (!edited) {
            log()->error("Attempting to edit cluster config, but no config selected...");
            return;
        }
    }
    const connection::ConnectionServices& services = m_services.connectionServices();
    auto* view
        = util::makeView<connection::properties::ClusterPropertiesView>(services.getObjectFactory(), services, edited);
    // The dialog deletes itself after closing, so its result has to be read in the finished
    // handler below.
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setWindowModality(Qt::ApplicationModal);
    QPointer<SaveClusterConfigAction> self(this);
    // The view is the context object, so the connection lasts as long as the dialog rather than
    // the command, and the raw view pointer is valid whenever the handler runs.
    connect(view, &QDialog::finished, view, [self, view](int result) {
        const std::optional<ClusterContext> saved = view->getResult();
        // An accepted dialog without a result counts as cancelled too; neither case emits
        // finished.
        if (result != QDialog::Accepted || !saved) {
            log()->debug("Cluster config save cancelled.");
            return;
        }
        if (self) {
            self->store(*saved);
        }
    });
    // Shown only after the handler is connected, so that no outcome can be missed.
    m_services.getDialogService()->showCustomDialog(*view);
}

void SaveClusterConfigAction::store(const ClusterContext& saved)
{
    // Read before the task starts and captured by value, so changing the preference later does not
    // affect a running save.
    const bool portable = m_services.getPreferencesService()->getInternalPreferences().memoryStickMode();
    const NavigatorServices services = m_services;
    QPointer<SaveClusterConfigAction> self(this);
    // The list follows the file even when the command has gone; a keyring
    // that is slow to answer can hold the save, so the task shows.
    async::TaskRunner(m_services.tasks(), async::Mask::None)
        .shownToUser()
        .runOutliving(
            Localization::lang(QStringLiteral("Saving cluster config")),
            [services, portable, saved] { services.session().saveDefinition(portable, saved); },
            [services, self]() {
                services.getDialogService()->notify(Localization::lang(QStringLiteral("Saved cluster config")));
                if (self) {
                    Q_EMIT self->finished(true);
                }
            },
            QString(),
            [services, self](std::exception_ptr error) {
                common::logging::logException(*log(), spdlog::level::err,
                    QStringLiteral("A problem occurred when trying to save the cluster configuration"), error);
                services.getDialogService()->showErrorDialog(Localization::lang(QStringLiteral("Save Kafka Cluster")),
                    Localization::lang(QStringLiteral("Error saving config file.")), error);
                if (self) {
                    Q_EMIT self->finished(false);
                }
            });
}

} // namespace orvanta::gui::navigator::actions
