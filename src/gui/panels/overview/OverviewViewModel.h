#pragma once

#include "common/binding/ObservableValue.h"
#include "logic/injector/CoreServices.h"
#include "model/cluster/ClusterContext.h"
#include "model/support/JsonFields.h"

#include <QtCore/QObject>

namespace orvanta::pt::model {
class InternalClusterState;
}

namespace orvanta::gui::panels::overview {

// The cluster's state as the overview cards show it, and its definition as
// a JSON tree with every secret masked.
class OverviewViewModel : public QObject
{
    Q_OBJECT

public:
    using Text = common::binding::ObservableValue<QString>;

    OverviewViewModel(
        model::cluster::ClusterContext cluster, const logic::injector::CoreServices& core, QObject* parent = nullptr);

    const model::cluster::ClusterContext& getCluster() const { return m_cluster; }

    Text status;
    Text version;
    Text brokerCount;
    Text activeController;
    Text topicCount;
    Text partitions;
    Text underReplicatedPartitions;
    Text inSyncReplicas;
    Text schemaRegistry;
    Text topicDeletion;
    Text aclView;
    Text aclEdit;
    bool kafkaConnect = false;
    bool ksql = false;

    const model::support::Json& clusterConfigTree() const { return m_tree; }

    // Loads the state in the background under the main window's mask.
    void refreshOverview();
    // Fills every value from a state and the definition.
    void apply(const pt::model::InternalClusterState& state);
    static QString isSupportedLang(bool supported);
    static QString xOfY(qint64 x, qint64 y);

Q_SIGNALS:
    void clusterConfigTreeChanged();
    void refreshed(bool success);

private:
    model::cluster::ClusterContext m_cluster;
    logic::injector::CoreServices m_core;
    model::support::Json m_tree;
};

} // namespace orvanta::gui::panels::overview
