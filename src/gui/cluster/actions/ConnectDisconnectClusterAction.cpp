/*
 * Connects or disconnects the active cluster; one class serves both directions, chosen by a flag
 * at construction. The command follows the state store's active cluster to know whether it may
 * run. execute() starts a background task whose handlers record the outcome in the cluster's own
 * connected property. Connecting also reads statistics and registers the cluster for
 * deserialization, while a disconnect or a failure drops what was cached for it. A set of cluster
 * ids shared by the instances keeps two attempts on one cluster from overlapping.
 */
#include "gui/cluster/actions/ConnectDisconnectClusterAction.h"

#include "common/event/VeEventBus.h"
#include "common/exception/CausedException.h"
#include "common/localization/Localization.h"
#include "common/logging/ExceptionLogging.h"
#include "common/logging/Logger.h"
#include "common/masker/MaskerService.h"
#include "common/service/VeDialogService.h"
#include "common/task/BackgroundTask.h"
#include "gui/action/ActionHelper.h"
#include "logic/injector/CoreServices.h"
#include "logic/kafka/KafkaWrapperService.h"
#include "logic/state/OrvantaStateManager.h"
#include "pt/service/AdminClientService.h"
#include "pt/service/ClustersStatisticsScheduler.h"
#include "pt/service/DeserializationService.h"
#include "pt/service/StatisticsCache.h"

#include <QtCore/QSet>

namespace orvanta::gui::cluster::actions {

using common::localization::Localization;
using model::cluster::ClusterContext;

namespace {

// Identities of the clusters with an attempt running (GUI thread only).
QSet<QString>& inFlight()
{
    // One set for all instances, so a running connect also holds back a disconnect of the same
    // cluster, and the reverse.
    static QSet<QString> ids;
    return ids;
}

} // namespace

ConnectDisconnectClusterAction::ConnectDisconnectClusterAction(
    const logic::injector::CoreServices& core, bool connect, QObject* parent)
    : action::SimpleCommand(parent)
    , m_core(core)
    , m_connect(connect)
    , m_actionWord(Localization::lang(connect ? QStringLiteral("connect") : QStringLiteral("disconnect")))
    , m_maskerPrefix(Localization::lang(connect ? QStringLiteral("Connecting to") : QStringLiteral("Disconnecting from")))
{
    // Without an active cluster the command starts out disabled; otherwise bind() sets the state
    // just below.
    setExecutable(false);
    auto& store = *m_core.getStateManager();
    if (const auto active = store.activeClusterProperty().get()) {
        bind(active);
    }
    m_activeSubscription = store.activeClusterProperty().subscribe(
        [this](const std::optional<ClusterContext>& active) { bind(active); });
}

ConnectDisconnectClusterAction::~ConnectDisconnectClusterAction()
{
    // The subscribed callback captures this, so it has to end before the object does.
    m_activeSubscription.unsubscribe();
}

void ConnectDisconnectClusterAction::bind(const std::optional<ClusterContext>& active)
{
    // The old binding goes first, so that the previous cluster's state no longer decides whether
    // the command can run.
    unbindExecutable();
    if (!active) {
        setExecutable(false);
        return;
    }
    // Connect passes false and Disconnect passes true: the connection state each of them needs
    // before it can run.
    bindExecutable(action::ActionHelper::needsActiveAndConnectionState(*m_core.getStateManager(), !m_connect));
}

bool ConnectDisconnectClusterAction::isInFlight(const ClusterContext& cluster)
{
    return inFlight().contains(cluster.getId());
}

void ConnectDisconnectClusterAction::execute()
{
    const auto active = m_core.getStateManager()->activeClusterProperty().get();
    if (!active) {
        return;
    }
    // A copy, because the user may activate another cluster while the task runs; the handlers must
    // still act on this one.
    const ClusterContext cluster = *active;
    const QString name = cluster.getClusterProperties().getName();
    if (isInFlight(cluster)) {
        log()->debug("Ignoring a request to {} cluster {}: an attempt is running", m_actionWord, cluster.getIdName());
        return;
    }
    auto* dialogs = m_core.getDialogService();
    // Only a disconnect asks first; for a connect the left side of the condition is false and no
    // dialog opens.
    if (!m_connect
        && !dialogs->showConfirmationDialogAndWait(Localization::lang(QStringLiteral("Disconnect from %0"), name),
            Localization::lang(QStringLiteral("Are you sure you want to disconnect; any retrieved data will be lost?")),
            Localization::lang(QStringLiteral("Disconnect")), Localization::lang(QStringLiteral("Cancel")))) {
        return;
    }
    log()->debug("Attempting to {} to cluster: {}", m_actionWord, cluster.getIdName());

    // The lambdas capture copies instead of this, so they do not depend on the command still
    // existing when the task ends.
    const bool connect = m_connect;
    const logic::injector::CoreServices core = m_core;
    // Runs on a worker. A disconnect has nothing to do here: its effect, the property change and
    // the clearing, comes in onSuccess.
    auto task = common::task::BackgroundTask<bool>::wrap([connect, core, cluster] {
        if (!connect) {
            return true;
        }
        auto result = core.getKafkaWrapperService()->testConnection(cluster);
        // Turns a failed test into an exception, which skips initCluster() and arrives in
        // onFailure.
        result.throwIfError();
        log()->info("Connected: {}", result.getValue().value_or(false) ? "true" : "false");
        initCluster(core, cluster);
        return true;
    });
    const QString id = cluster.getId();
    task->onSuccess([connect, core, cluster, name, id](const bool&) {
        // Frees the cluster for the next attempt. Both handlers must do this, or later requests
        // for the cluster would be ignored.
        inFlight().remove(id);
        cluster.getSuccessfulConnect()->set(connect);
        if (connect) {
            core.getDialogService()->notify(Localization::lang(QStringLiteral("Connected to %0,"), name));
        } else {
            clearCached(core, cluster);
            core.getDialogService()->notify(Localization::lang(QStringLiteral("Disconnected from %0"), name));
        }
    });
    task->onFailure([core, cluster, id](std::exception_ptr error) {
        // Done before the error dialog waits, so the id is not held for as long as the dialog
        // stays open.
        inFlight().remove(id);
        const QString message = common::exception::ExceptionText::message(error);
        common::logging::logException(*log(), spdlog::level::err, message, error);
        core.getDialogService()->showErrorDialogAndWait(
            Localization::lang(QStringLiteral("Error connecting")), message, error);
        cluster.getSuccessfulConnect()->set(false);
        clearCached(core, cluster);
    });
    // Entered before the task starts, so that a handler's remove() cannot come ahead of it.
    inFlight().insert(id);
    auto* masker = m_core.getMaskerService();
    // For a cluster named demo the mask reads "Connecting to demo..." in the untranslated text.
    masker->executeWithMasterMinDisplayTime(
        masker->getMaskerPane(), m_maskerPrefix + u' ' + name + QStringLiteral("..."), task, std::chrono::milliseconds(0));
}

// Called inside the task, so its reads and the event post happen on the worker thread. Missing
// statistics cost only a warning and the connect still succeeds, but an exception thrown here
// makes the whole attempt fail.
void ConnectDisconnectClusterAction::initCluster(const logic::injector::CoreServices& core, const ClusterContext& cluster)
{
    auto statistics = core.getKafkaWrapperService()->getStatistics(cluster);
    // Subscribers expect statistics; a failed read announces nothing.
    if (statistics.isSuccess() && statistics.getValue()) {
        common::event::VeEventBus::post(pt::service::ClustersStatisticsScheduler::StatsUpdatedEvent(*statistics.getValue()));
    } else {
        log()->warn("No statistics for cluster {} after connecting", cluster.getIdName());
    }
    core.getDeserializationService()->add(cluster);
}

// Serves both a finished disconnect and a failed connect, where initCluster() may have registered
// the cluster already. A service the bundle lacks is skipped.
void ConnectDisconnectClusterAction::clearCached(const logic::injector::CoreServices& core, const ClusterContext& cluster)
{
    log()->info("Clearing cached data for cluster: {}", cluster.getClusterProperties().getName());
    if (auto* cache = core.getStatisticsCache()) {
        cache->remove(cluster);
    }
    if (auto* admin = core.getAdminClientService()) {
        admin->remove(cluster);
    }
    if (auto* serdes = core.getDeserializationService()) {
        serdes->remove(cluster);
    }
}

} // namespace orvanta::gui::cluster::actions
