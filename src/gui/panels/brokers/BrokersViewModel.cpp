/*
 * Loads a cluster's figures and broker list through the brokers facade and mirrors the store's
 * selected broker into lists and texts that a view can bind to. Loaded figures reach
 * applyClusterState, which keeps them in members and emits statsChanged. Selection takes another
 * path: brokerSelected only writes to the store, and the subscription made in the constructor
 * brings the change to showSelected. The store stays the source of the broker list and the
 * selection, which brokers() and selectedBroker() read afresh on each call.
 */
#include "gui/panels/brokers/BrokersViewModel.h"

#include "common/binding/BindingsHelper.h"
#include "common/localization/Localization.h"
#include "common/service/VeDialogService.h"
#include "logic/kafka/BrokersFacade.h"
#include "logic/kafka/KafkaResult.h"

#include <QtCore/QPointer>

namespace orvanta::gui::panels::brokers {

using common::localization::Localization;

namespace {

QString xOfY(int x, int y)
{
    return common::binding::BindingsHelper::xofYText(x, y);
}

} // namespace

// m_store is taken from services before services is moved into m_services, which holds because
// m_store is declared first. It is a reference, so the state manager must outlive this object.
BrokersViewModel::BrokersViewModel(
    Services services, model::cluster::ClusterContext cluster, async::TaskRunner runner, QObject* parent)
    : QObject(parent)
    , m_store(*services.getStateManager())
    , m_cluster(std::move(cluster))
    , m_services(std::move(services))
    , m_runner(std::move(runner))
{
    // The callback holds a guarded pointer, which becomes null when this object is destroyed, so a
    // late call does nothing.
    QPointer<BrokersViewModel> self(this);
    m_selectionSubscription = m_store.getSelectedBroker(m_cluster)->subscribe([self](const std::optional<Broker>& now) {
        // The store's selection changes on the GUI thread.
        if (self) {
            self->showSelected(now);
        }
    });
    // A panel made while the store still holds a selection shows it at once.
    showSelected(selectedBroker());
}

BrokersViewModel::~BrokersViewModel()
{
    m_selectionSubscription.unsubscribe();
}

std::shared_ptr<BrokersViewModel::BrokerList> BrokersViewModel::brokers() const
{
    return m_store.getClusterBrokers(m_cluster);
}

std::optional<BrokersViewModel::Broker> BrokersViewModel::selectedBroker() const
{
    return m_store.getSelectedBroker(m_cluster)->get();
}

void BrokersViewModel::refresh()
{
    refreshOverview();
    refreshBrokers();
}

void BrokersViewModel::refreshOverview()
{
    // The task gets copies, so it does not read this object's members while it runs in the
    // background.
    const Services services = m_services;
    const model::cluster::ClusterContext cluster = m_cluster;
    m_runner.run(
        this, QStringLiteral("Retrieving broker stats..."),
        [services, cluster] { return *services.brokers().getClusterStats(cluster).throwIfError().getValue(); },
        [this](const pt::model::InternalClusterState& state) { applyClusterState(state); },
        Localization::lang(QStringLiteral("Error retrieving stats.")));
}

void BrokersViewModel::refreshBrokers()
{
    const Services services = m_services;
    const model::cluster::ClusterContext cluster = m_cluster;
    // A successful result without a value counts as an empty list and is reported as 0 brokers; a
    // failed one leaves through throwIfError.
    m_runner.run(
        this, QStringLiteral("Retrieving brokers..."),
        [services, cluster] {
            // The facade stores the list and re-selects the selected broker by id.
            return services.brokers()
                .getBrokersWithDiskUsage(cluster, true)
                .throwIfError()
                .getValue()
                .value_or(QList<Broker>());
        },
        [services](const QList<Broker>& brokers) {
            if (auto* dialogs = services.getDialogService()) {
                dialogs->notify(Localization::lang(QStringLiteral("Found %0 brokers."), brokers.size()));
            }
        },
        Localization::lang(QStringLiteral("Error retrieving brokers list.")));
}

void BrokersViewModel::applyClusterState(const pt::model::InternalClusterState& state)
{
    m_brokerCount = state.getBrokerCount();
    m_version = state.getVersion();
    m_urp = state.getUnderReplicatedPartitionCount();
    m_inSync = state.getInSyncReplicasCount();
    m_outOfSync = state.getOutOfSyncReplicasCount();
    // No active controller is held as -1, so activeControllerText() then reads "-1"; before the
    // first load it reads "0".
    m_activeController = state.getActiveControllers().value_or(-1);
    m_onlinePartitions = state.getOnlinePartitionCount();
    m_offlinePartitions = state.getOfflinePartitionCount();
    m_replicas = state.getReplicasCount();
    // Emitted once, after every figure is set, so that a slot does not read a mix of old and new
    // values.
    Q_EMIT statsChanged();
}

void BrokersViewModel::brokerSelected(const Broker& broker)
{
    m_store.setSelectedBroker(m_cluster, broker);
}

QString BrokersViewModel::partitionsOfText() const
{
    return xOfY(m_onlinePartitions, m_onlinePartitions + m_offlinePartitions);
}

QString BrokersViewModel::inSyncOfText() const
{
    return xOfY(m_inSync, m_replicas);
}

QString BrokersViewModel::subtitle() const
{
    const std::optional<Broker> broker = selectedBroker();
    return broker ? QStringLiteral(" / ") + QString::number(broker->broker.getId()) : QString();
}

void BrokersViewModel::showSelected(const std::optional<Broker>& broker)
{
    if (broker) {
        // The lists are refilled, not replaced, so views that share their pointers keep following
        // the selection.
        m_config->setAll(broker->brokerConfig);
        m_logDirs->setAll(broker->logDirs);
        m_logDirsError = broker->logDirsError
            ? Localization::lang(QStringLiteral("The log directories of broker %0 could not be read: %1"),
                broker->broker.getId(), *broker->logDirsError)
            : QString();
    } else {
        m_config->clear();
        m_logDirs->clear();
        m_logDirsError.clear();
    }
    // Comes last, so that slots find the settings, directories and error text of the same broker.
    Q_EMIT selectionChanged();
}

} // namespace orvanta::gui::panels::brokers
