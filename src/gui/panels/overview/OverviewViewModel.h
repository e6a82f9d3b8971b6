/*
 * Holds what the overview cards and the configuration tree display, as ready-made texts, two flags
 * and a JSON tree. Getters only return stored members, and apply is the one place that changes
 * them after construction. The card properties share stateChanged, so one signal refreshes them
 * together, while the tree is announced separately by clusterConfigTreeChanged. A caller starts a
 * load with refreshOverview and learns its outcome from refreshed.
 */
#pragma once

#include "gui/async/ViewTask.h"
#include "gui/panels/overview/OverviewPanel.h"
#include "model/cluster/ClusterContext.h"
#include "model/support/JsonFields.h"

#include <QtCore/QObject>

namespace orvanta::pt::model {
// A declaration is enough, as the class appears here only by reference; code that calls apply
// needs the full header.
class InternalClusterState;
}

namespace orvanta::gui::panels::overview {

// The cluster's state as the overview cards show it, and its definition as
// a JSON tree with every secret masked. Loads through the panel's brokers
// facade.
class OverviewViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString version READ version NOTIFY stateChanged)
    Q_PROPERTY(QString brokerCount READ brokerCount NOTIFY stateChanged)
    Q_PROPERTY(QString activeController READ activeController NOTIFY stateChanged)
    Q_PROPERTY(QString topicCount READ topicCount NOTIFY stateChanged)
    Q_PROPERTY(QString partitions READ partitions NOTIFY stateChanged)
    Q_PROPERTY(QString underReplicatedPartitions READ underReplicatedPartitions NOTIFY stateChanged)
    Q_PROPERTY(QString inSyncReplicas READ inSyncReplicas NOTIFY stateChanged)
    Q_PROPERTY(QString schemaRegistry READ schemaRegistry NOTIFY stateChanged)
    Q_PROPERTY(QString topicDeletion READ topicDeletion NOTIFY stateChanged)
    Q_PROPERTY(QString aclView READ aclView NOTIFY stateChanged)
    Q_PROPERTY(QString aclEdit READ aclEdit NOTIFY stateChanged)
    Q_PROPERTY(bool kafkaConnect READ kafkaConnect NOTIFY stateChanged)
    Q_PROPERTY(bool ksql READ ksql NOTIFY stateChanged)
    // The value of the features that have no support behind them yet.
    Q_PROPERTY(QString comingSoon READ comingSoon NOTIFY stateChanged)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)

public:
    // Does not load anything; the owner calls refreshOverview once its connections are in place.
    OverviewViewModel(
        model::cluster::ClusterContext cluster, Services services, async::TaskRunner runner, QObject* parent = nullptr);

    const model::cluster::ClusterContext& getCluster() const { return m_cluster; }

    QString status() const { return m_status; }
    QString version() const { return m_version; }
    QString brokerCount() const { return m_brokerCount; }
    // The controller's number as text, or "-1" when the loaded state names none.
    QString activeController() const { return m_activeController; }
    QString topicCount() const { return m_topicCount; }
    QString partitions() const { return m_partitions; }
    QString underReplicatedPartitions() const { return m_underReplicatedPartitions; }
    QString inSyncReplicas() const { return m_inSyncReplicas; }
    QString schemaRegistry() const { return m_schemaRegistry; }
    QString topicDeletion() const { return m_topicDeletion; }
    QString aclView() const { return m_aclView; }
    QString aclEdit() const { return m_aclEdit; }
    // Unlike the other features, this one and ksql stay plain booleans and are not turned into a
    // "Yes" or "No" text.
    bool kafkaConnect() const { return m_kafkaConnect; }
    bool ksql() const { return m_ksql; }
    static QString comingSoon();
    // " / " and the cluster's name.
    QString subtitle() const;

    // The reference is to the member that the next apply overwrites, so copy the tree if it must
    // outlast a refresh. It is a null value before the first apply.
    const model::support::Json& clusterConfigTree() const { return m_tree; }

    // Loads the state in the background under the main window's mask.
    void refreshOverview();
    // Fills every value from a state and the definition.
    void apply(const pt::model::InternalClusterState& state);
    // The localized "Yes" or "No".
    static QString isSupportedLang(bool supported);
    // Formats a part and its total, in that order, such as in-sync replicas out of the replicas.
    static QString xOfY(qint64 x, qint64 y);

Q_SIGNALS:
    // Emitted by apply after the card values are set but before the tree is rebuilt. Do not read
    // the tree on this signal.
    void stateChanged();
    void clusterConfigTreeChanged();
    // Comes last in a load: after both change signals on success, or after the error report on
    // failure. Calling apply directly does not emit it.
    void refreshed(bool success);

private:
    // Kept as a copy, which supplies the subtitle, the tree and the cluster that is queried.
    model::cluster::ClusterContext m_cluster;
    Services m_services;
    async::TaskRunner m_runner;
    model::support::Json m_tree;

    // This and the version are the two texts without a starting value, so they are empty until a
    // state is applied.
    QString m_status;
    QString m_version;
    QString m_brokerCount;
    QString m_activeController;
    QString m_topicCount;
    QString m_partitions;
    QString m_underReplicatedPartitions;
    QString m_inSyncReplicas;
    QString m_schemaRegistry;
    QString m_topicDeletion;
    QString m_aclView;
    QString m_aclEdit;
    bool m_kafkaConnect = false;
    bool m_ksql = false;
};

} // namespace orvanta::gui::panels::overview
