/*
 * Turns one menu command into a connect or disconnect attempt on the active cluster, the direction
 * being fixed at construction. The GUI thread checks the request, asks before a disconnect and
 * claims the cluster with beginAttempt(); a worker then calls the session service, and one of two
 * handlers reports the outcome. Both handlers release the claim with endAttempt() and set the
 * cluster's connected state.
 */
#include "gui/connection/ConnectDisconnectClusterAction.h"

#include "common/exception/CausedException.h"
#include "common/localization/Localization.h"
#include "common/logging/ExceptionLogging.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"
#include "gui/action/ActionHelper.h"
#include "gui/async/ViewTask.h"
#include "logic/cluster/ClusterSessionService.h"
#include "logic/state/OrvantaStateManager.h"

#include <QtCore/QCoreApplication>

namespace orvanta::gui::connection {

using common::localization::Localization;
using model::cluster::ClusterContext;

ConnectDisconnectClusterAction::ConnectDisconnectClusterAction(
    ConnectionServices services, bool connect, QObject* parent)
    : action::SimpleCommand(parent)
    , m_services(std::move(services))
    , m_connect(connect)
    , m_actionWord(Localization::lang(connect ? QStringLiteral("connect") : QStringLiteral("disconnect")))
    , m_maskerPrefix(
          Localization::lang(connect ? QStringLiteral("Connecting to") : QStringLiteral("Disconnecting from")))
{
    // The state passed is the one the command starts from: false, not connected, for connect and
    // true for disconnect.
    m_activeSubscription
        = action::ActionHelper::followActiveConnectionState(*this, *m_services.getStateManager(), !m_connect);
}

ConnectDisconnectClusterAction::~ConnectDisconnectClusterAction()
{
    // The subscription was set up with a reference to this command, so it is ended before the
    // members and the base class go.
    m_activeSubscription.unsubscribe();
}

void ConnectDisconnectClusterAction::execute()
{
    const auto active = m_services.getStateManager()->activeClusterProperty().get();
    if (!active) {
        return;
    }
    // The rest works on this one cluster, even if another becomes active while the question is
    // open or the attempt runs.
    const ClusterContext cluster = *active;
    const QString name = cluster.getClusterProperties().getName();
    if (m_services.getClusterSessionService() == nullptr) {
        log()->warn("No cluster session service: cannot {} cluster {}", m_actionWord, cluster.getIdName());
        return;
    }
    auto& session = *m_services.getClusterSessionService();
    // Checked ahead of the question, so the user isn't asked to confirm something that would be
    // ignored.
    if (session.isAttemptRunning(cluster)) {
        log()->debug("Ignoring a request to {} cluster {}: an attempt is running", m_actionWord, cluster.getIdName());
        return;
    }
    auto* dialogs = m_services.getDialogService();
    // Only a disconnect asks; a refusal returns before anything is claimed, so there is nothing to
    // undo.
    if (!m_connect
        && !dialogs->showConfirmationDialogAndWait(Localization::lang(QStringLiteral("Disconnect from %0"), name),
            Localization::lang(QStringLiteral("Are you sure you want to disconnect; any retrieved data will be lost?")),
            Localization::lang(QStringLiteral("Disconnect")), Localization::lang(QStringLiteral("Cancel")))) {
        return;
    }
    // This is the claim that counts: another attempt may have begun while the question was open,
    // after the check above. From here on each way out has to reach endAttempt(), or later
    // requests for this cluster would be ignored.
    if (!session.beginAttempt(cluster)) {
        return;
    }
    log()->debug("Attempting to {} to cluster: {}", m_actionWord, cluster.getIdName());

    // Copies for the lambdas below, none of which captures this.
    const bool connect = m_connect;
    const ConnectionServices services = m_services;
    auto* sessionService = &session;
    // The command may go with its menu before the attempt ends: the outcome
    // outlives it.
    const async::TaskRunner runner(services.tasks());
    // Three outcomes come back: a null pointer for plain success, a statistics failure as a
    // returned value with the connection up, and a thrown exception, which goes to the last
    // handler as a failed attempt.
    runner.runOutliving(
        m_maskerPrefix + u' ' + name + QStringLiteral("..."),
        [connect, sessionService, cluster] {
            if (!connect) {
                // Here, not on the GUI thread: closing the admin client waits
                // for its running calls, which a hung broker draws out.
                sessionService->release(cluster);
                return std::exception_ptr();
            }
            // The failure of the statistics read, which leaves the connection up.
            return sessionService->connect(cluster);
        },
        [connect, services, sessionService, cluster, name](const std::exception_ptr& statisticsFailure) {
            // Released before observers and dialogs hear of the outcome, so a request made in
            // response to them is not turned away as still running.
            sessionService->endAttempt(cluster);
            // The outcome equals the direction: true after a connect, false after a disconnect.
            cluster.getSuccessfulConnect()->set(connect);
            if (connect) {
                services.getDialogService()->notify(Localization::lang(QStringLiteral("Connected to %0,"), name));
                // Without statistics the optional sections stay off until a
                // later refresh reads them: said once.
                if (statisticsFailure) {
                    common::logging::logException(*log(), spdlog::level::err,
                        common::exception::ExceptionText::message(statisticsFailure), statisticsFailure);
                    services.getDialogService()->showErrorDialog(
                        Localization::lang(QStringLiteral("Error retrieving stats.")), statisticsFailure);
                }
            } else {
                services.getDialogService()->notify(Localization::lang(QStringLiteral("Disconnected from %0"), name));
            }
        },
        QString(),
        [services, sessionService, cluster](std::exception_ptr error) {
            sessionService->endAttempt(cluster);
            const QString message = common::exception::ExceptionText::message(error);
            common::logging::logException(*log(), spdlog::level::err, message, error);
            services.getDialogService()->showErrorDialog(Localization::lang(QStringLiteral("Error connecting")),
                common::exception::ExceptionText::userMessage(error), error);
            // Serves both directions, so the cluster also counts as not connected after a
            // disconnect that threw.
            cluster.getSuccessfulConnect()->set(false);
        });
}

} // namespace orvanta::gui::connection
