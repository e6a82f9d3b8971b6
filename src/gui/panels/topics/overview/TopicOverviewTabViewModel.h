/*
 * Keeps one topic's figures as plain integers beside a shared partition list and offers the
 * figures to property readers as text. The five text properties share the changed() signal, so one
 * emission makes a bound view reread all of them. The inline text getters format the integer on
 * each call, so there is no stored string to keep in step with the numbers.
 */
#pragma once

#include "common/binding/ObservableList.h"
#include "gui/async/ViewTask.h"
#include "gui/panels/topics/TopicsPanel.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/InternalTopic.h"

#include <QtCore/QObject>
#include <memory>

namespace orvanta::gui::panels::topics::overview {

// The figures of a topic's Overview tab, loaded through the facade when the
// model is made and again on every getTopic().
class TopicOverviewTabViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString partitionsOnlineText READ partitionsOnlineText NOTIFY changed)
    Q_PROPERTY(QString replicationFactorText READ replicationFactorText NOTIFY changed)
    Q_PROPERTY(QString urpText READ urpText NOTIFY changed)
    Q_PROPERTY(QString inSyncReplicasText READ inSyncReplicasText NOTIFY changed)
    Q_PROPERTY(QString messageCountText READ messageCountText NOTIFY changed)

public:
    using PartitionList = common::binding::ObservableList<pt::model::InternalPartition>;

    // Loads through the panel's topics facade, under the tasks' mask.
    TopicOverviewTabViewModel(Services services, async::TaskRunner tasks, model::cluster::ClusterContext context,
        pt::model::InternalTopic topic, QObject* parent = nullptr);

    void getTopic();
    // Takes a loaded topic (GUI thread).
    void apply(const pt::model::InternalTopic& topic);

    int partitionsOnline() const { return m_partitionsOnline; }
    int replicationFactor() const { return m_replicationFactor; }
    int urp() const { return m_urp; }
    int inSyncReplicas() const { return m_inSyncReplicas; }
    int replicas() const { return m_replicas; }
    qint64 messageCount() const { return m_messageCount; }
    // Hands out the shared pointer itself: a holder keeps the list alive even after the model is
    // gone, and sees later changes made to that same list.
    const std::shared_ptr<PartitionList>& partitions() const { return m_partitions; }

    QString partitionsOnlineText() const { return QString::number(m_partitionsOnline); }
    QString replicationFactorText() const { return QString::number(m_replicationFactor); }
    QString urpText() const { return QString::number(m_urp); }
    QString inSyncReplicasText() const;
    QString messageCountText() const;

Q_SIGNALS:
    void changed();

private:
    Services m_services;
    async::TaskRunner m_tasks;
    model::cluster::ClusterContext m_context;
    pt::model::InternalTopic m_topic;
    // The zeros here and below are what the getters return until something is assigned, so an
    // early read of partitionsOnlineText() gives "0".
    int m_partitionsOnline = 0;
    int m_replicationFactor = 0;
    int m_urp = 0;
    int m_inSyncReplicas = 0;
    int m_replicas = 0;
    // Wider than the other figures, since a message count can outgrow an int: 3,000,000,000 does
    // not fit in 32 signed bits.
    qint64 m_messageCount = 0;
    // Made together with the object, so partitions() has a list to give from construction on,
    // empty at first.
    std::shared_ptr<PartitionList> m_partitions = std::make_shared<PartitionList>();
};

} // namespace orvanta::gui::panels::topics::overview
