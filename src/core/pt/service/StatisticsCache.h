#pragma once

#include "model/dto/Statistics.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <mutex>

namespace orvanta::model::cluster {
class ClusterContext;
}

namespace orvanta::pt::service {

// The latest statistics snapshot of every cluster, keyed by the cluster's
// id-name. Snapshots are never changed in place: every change stores a new one.
class StatisticsCache
{
public:
    // Fails with IllegalStateException "Unknown cluster metrics requested".
    model::Statistics get(const ::orvanta::model::cluster::ClusterContext& cluster) const;
    void replace(const ::orvanta::model::cluster::ClusterContext& cluster, const model::Statistics& statistics);
    void remove(const ::orvanta::model::cluster::ClusterContext& cluster);
    // How often the cluster's entry has been removed so far.
    quint64 removals(const ::orvanta::model::cluster::ClusterContext& cluster) const;
    // Stores the snapshot unless the cluster's entry has been removed since
    // removals() was `seen`; true when stored.
    bool replaceUnlessRemoved(
        const ::orvanta::model::cluster::ClusterContext& cluster, const model::Statistics& statistics, quint64 seen);
    // Merges freshly loaded topics into the stored snapshot; the others stay.
    void update(const ::orvanta::model::cluster::ClusterContext& cluster,
        const QMap<QString, model::kafka::TopicDescription>& descriptions,
        const QMap<QString, QList<model::kafka::ConfigEntry>>& configs);
    void onTopicDelete(const ::orvanta::model::cluster::ClusterContext& cluster, const QString& topic);
    bool contains(const ::orvanta::model::cluster::ClusterContext& cluster) const;

private:
    mutable std::recursive_mutex m_mutex;
    QHash<QString, model::Statistics> m_cache;
    QHash<QString, quint64> m_removals;
};

} // namespace orvanta::pt::service
