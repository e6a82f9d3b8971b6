#pragma once

#include "common/binding/ObservableList.h"
#include "gui/async/ViewTask.h"
#include "gui/panels/brokers/BrokersPanel.h"
#include "logic/state/OrvantaStateManager.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/InternalClusterState.h"

#include <QtCore/QObject>
#include <memory>
#include <optional>

namespace orvanta::gui::panels::brokers {

// The Brokers panel: the cluster's figures, and the state store's broker
// list and selected broker with the selected broker's settings and log
// directories. Loads through the panel's brokers facade in background tasks.
class BrokersViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString brokerCountText READ brokerCountText NOTIFY statsChanged)
    Q_PROPERTY(QString activeControllerText READ activeControllerText NOTIFY statsChanged)
    Q_PROPERTY(QString clusterVersion READ clusterVersion NOTIFY statsChanged)
    Q_PROPERTY(QString partitionsOfText READ partitionsOfText NOTIFY statsChanged)
    Q_PROPERTY(QString urpText READ urpText NOTIFY statsChanged)
    Q_PROPERTY(QString inSyncOfText READ inSyncOfText NOTIFY statsChanged)
    Q_PROPERTY(QString outOfSyncText READ outOfSyncText NOTIFY statsChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY selectionChanged)
    Q_PROPERTY(bool brokerSelected READ brokerSelected NOTIFY selectionChanged)
    Q_PROPERTY(QString logDirsError READ logDirsError NOTIFY selectionChanged)

public:
    using Broker = logic::state::BrokerWithDiskUsage;
    using BrokerList = common::binding::ObservableList<Broker>;
    using ConfigList = common::binding::ObservableList<pt::model::InternalBrokerConfig>;
    using LogDirList = common::binding::ObservableList<pt::model::BrokersLogdirsDTO>;

    BrokersViewModel(
        Services services, model::cluster::ClusterContext cluster, async::TaskRunner runner, QObject* parent = nullptr);
    ~BrokersViewModel() override;

    // The figures first, then the broker list; both run at once.
    void refresh();
    void refreshOverview();
    void refreshBrokers();

    // Takes loaded figures (GUI thread).
    void applyClusterState(const pt::model::InternalClusterState& state);
    // The user picked a broker in the table.
    void brokerSelected(const Broker& broker);

    const model::cluster::ClusterContext& cluster() const { return m_cluster; }
    std::shared_ptr<BrokerList> brokers() const;
    std::optional<Broker> selectedBroker() const;
    const std::shared_ptr<ConfigList>& selectedBrokerConfig() const { return m_config; }
    const std::shared_ptr<LogDirList>& selectedBrokerLogDirs() const { return m_logDirs; }

    int brokerCount() const { return m_brokerCount; }
    int activeController() const { return m_activeController; }
    int onlinePartitions() const { return m_onlinePartitions; }
    int offlinePartitions() const { return m_offlinePartitions; }
    int underReplicatedPartitions() const { return m_urp; }
    int inSyncReplicas() const { return m_inSync; }
    int outOfSyncReplicas() const { return m_outOfSync; }
    int replicas() const { return m_replicas; }

    QString brokerCountText() const { return QString::number(m_brokerCount); }
    QString activeControllerText() const { return QString::number(m_activeController); }
    QString clusterVersion() const { return m_version; }
    // "10 of 12": online partitions of all partitions.
    QString partitionsOfText() const;
    QString urpText() const { return QString::number(m_urp); }
    // "30 of 32": in-sync replicas of all replicas.
    QString inSyncOfText() const;
    QString outOfSyncText() const { return QString::number(m_outOfSync); }
    // " / 2" for broker 2; empty while none is selected.
    QString subtitle() const;
    bool brokerSelected() const { return selectedBroker().has_value(); }
    // Why the selected broker's log directories could not be read; empty
    // when they were.
    QString logDirsError() const { return m_logDirsError; }

Q_SIGNALS:
    void statsChanged();
    void selectionChanged();

private:
    void showSelected(const std::optional<Broker>& broker);

    logic::state::OrvantaStateManager& m_store;
    model::cluster::ClusterContext m_cluster;
    Services m_services;
    async::TaskRunner m_runner;
    common::binding::Subscription m_selectionSubscription;

    std::shared_ptr<ConfigList> m_config = std::make_shared<ConfigList>();
    std::shared_ptr<LogDirList> m_logDirs = std::make_shared<LogDirList>();
    QString m_logDirsError;

    int m_brokerCount = 0;
    int m_activeController = 0;
    QString m_version;
    int m_onlinePartitions = 0;
    int m_offlinePartitions = 0;
    int m_urp = 0;
    int m_inSync = 0;
    int m_outOfSync = 0;
    int m_replicas = 0;
};

} // namespace orvanta::gui::panels::brokers
