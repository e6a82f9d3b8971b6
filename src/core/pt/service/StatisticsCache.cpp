/*
 * Keeps one statistics snapshot per cluster id-name in a hash, next to a count of removals that
 * outlives the snapshot. One mutex guards both tables, so a comparison of the count and the store
 * that follows cannot be split by a removal. Topic changes read the stored snapshot, build a
 * changed copy and store that copy, all within one hold of the lock.
 */
#include "pt/service/StatisticsCache.h"

#include "kafka/rdkafka/IllegalStateException.h"
#include "model/cluster/ClusterContext.h"

namespace orvanta::pt::service {

model::Statistics StatisticsCache::get(const ::orvanta::model::cluster::ClusterContext& cluster) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_cache.constFind(cluster.getIdName());
    if (found == m_cache.constEnd())
        throw orvanta::kafka::rdkafka::IllegalStateException(QStringLiteral("Unknown cluster metrics requested"));
    return *found;
}

void StatisticsCache::replace(
    const ::orvanta::model::cluster::ClusterContext& cluster, const model::Statistics& statistics)
{
    std::lock_guard lock(m_mutex);
    m_cache.insert(cluster.getIdName(), statistics);
}

void StatisticsCache::remove(const ::orvanta::model::cluster::ClusterContext& cluster)
{
    std::lock_guard lock(m_mutex);
    m_cache.remove(cluster.getIdName());
    // Counts even when nothing was stored, so a gathering that began before the removal can tell
    // that its result is out of date.
    ++m_removals[cluster.getIdName()];
}

quint64 StatisticsCache::removals(const ::orvanta::model::cluster::ClusterContext& cluster) const
{
    std::lock_guard lock(m_mutex);
    return m_removals.value(cluster.getIdName());
}

bool StatisticsCache::replaceUnlessRemoved(
    const ::orvanta::model::cluster::ClusterContext& cluster, const model::Statistics& statistics, quint64 seen)
{
    // The comparison and the insert share one lock. With `seen` 2, a removal since then has made
    // the count 3, and the snapshot is dropped.
    std::lock_guard lock(m_mutex);
    if (m_removals.value(cluster.getIdName()) != seen)
        return false;
    m_cache.insert(cluster.getIdName(), statistics);
    return true;
}

bool StatisticsCache::contains(const ::orvanta::model::cluster::ClusterContext& cluster) const
{
    std::lock_guard lock(m_mutex);
    return m_cache.contains(cluster.getIdName());
}

void StatisticsCache::update(const ::orvanta::model::cluster::ClusterContext& cluster,
    const QMap<QString, model::kafka::TopicDescription>& descriptions,
    const QMap<QString, QList<model::kafka::ConfigEntry>>& configs)
{
    // get() and replace() lock again on this thread, which only a recursive mutex allows; holding
    // it across both keeps another thread's change from being lost. An unknown cluster makes get()
    // throw before anything changes.
    std::lock_guard lock(m_mutex);
    const model::Statistics stored = get(cluster);
    QMap<QString, model::kafka::TopicDescription> newDescriptions = stored.getTopicDescriptions();
    for (auto it = descriptions.cbegin(); it != descriptions.cend(); ++it)
        newDescriptions.insert(it.key(), it.value());
    QMap<QString, QList<model::kafka::ConfigEntry>> newConfigs = stored.getTopicConfigs();
    for (auto it = configs.cbegin(); it != configs.cend(); ++it)
        newConfigs.insert(it.key(), it.value());
    replace(cluster, stored.toBuilder().topicDescriptions(newDescriptions).topicConfigs(newConfigs).build());
}

void StatisticsCache::onTopicDelete(const ::orvanta::model::cluster::ClusterContext& cluster, const QString& topic)
{
    std::lock_guard lock(m_mutex);
    const model::Statistics stored = get(cluster);
    QMap<QString, model::kafka::TopicDescription> descriptions = stored.getTopicDescriptions();
    descriptions.remove(topic);
    QMap<QString, QList<model::kafka::ConfigEntry>> configs = stored.getTopicConfigs();
    configs.remove(topic);
    replace(cluster, stored.toBuilder().topicDescriptions(descriptions).topicConfigs(configs).build());
}

} // namespace orvanta::pt::service
