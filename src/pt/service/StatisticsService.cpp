/*
 * Collects a snapshot of one Kafka cluster through a chain of asynchronous admin calls and writes
 * the outcome to the cache. updateCache starts getStatistics, and its continuation decides what is
 * stored: the new snapshot as it is, or an offline one completed with the cached topics. The
 * gathering has two stages: log directories, features and the statistics refresh are started from
 * the cluster description, and the topic loads begin once the refresh is done. A failure in the
 * chain becomes a snapshot that carries the exception, so callers read the error from the value.
 */
#include "pt/service/StatisticsService.h"

#include "common/logging/Logger.h"
#include "common/util/ToMap.h"
#include "kafka/rdkafka/Futures.h"
#include "model/cluster/ClusterContext.h"
#include "pt/service/AdminClientService.h"
#include "pt/service/FeatureService.h"
#include "pt/service/KafkaServicesValidation.h"
#include "pt/service/StatisticsCache.h"

namespace orvanta::pt::service {

using model::Statistics;
using orvanta::kafka::rdkafka::Futures;
namespace kafka = model::kafka;

namespace {

using ::orvanta::common::util::toMap;

} // namespace

StatisticsService::StatisticsService(
    AdminClientService& adminClientService, const FeatureService& featureService, StatisticsCache& statisticsCache)
    : m_adminClientService(adminClientService)
    , m_featureService(featureService)
    , m_statisticsCache(statisticsCache)
{ }

// The continuation may run after this call has returned, so it holds its own shared copy of the
// cluster context, not the caller's reference. The cache is held by reference and must outlive
// every pending future.
QFuture<Statistics> StatisticsService::updateCache(const ::orvanta::model::cluster::ClusterContext& cluster)
{
    auto context = std::make_shared<::orvanta::model::cluster::ClusterContext>(cluster);
    StatisticsCache& cache = m_statisticsCache;
    return Futures::map(getStatistics(cluster), [&cache, context](const Statistics& statistics) {
        Statistics stored = statistics;
        // Only the topic descriptions and configs come from the cached entry; the status, the
        // exception and the rest are those of the new snapshot. With 12 topics cached, a failed
        // refresh stores an OFFLINE entry with the same 12 topics and the new error. Without a
        // cached entry the offline snapshot is stored unchanged.
        if (statistics.getStatus() == model::ServerStatusDTO::OFFLINE && cache.contains(*context)) {
            const Statistics previous = cache.get(*context);
            stored = statistics.toBuilder()
                         .topicDescriptions(previous.getTopicDescriptions())
                         .topicConfigs(previous.getTopicConfigs())
                         .build();
        }
        cache.replace(*context, stored);
        // Callers get the stored value, with any topics carried over, not the raw result of the
        // gathering.
        return stored;
    });
}

QFuture<Statistics> StatisticsService::getStatistics(const ::orvanta::model::cluster::ClusterContext& cluster)
{
    // Copied here because the failure handler at the end logs it, possibly after the caller's
    // cluster object is gone.
    const QString idName = cluster.getIdName();
    auto context = std::make_shared<::orvanta::model::cluster::ClusterContext>(cluster);
    log()->info("Getting statistics for {}", idName);
    AdminClientService& admin = m_adminClientService;
    const FeatureService& featureService = m_featureService;

    QFuture<Statistics> gathered = Futures::flatMap(
        admin.get(cluster), [&admin, &featureService, context](const std::shared_ptr<ReactiveAdminClient>& client) {
            return Futures::flatMap(client->describeCluster(),
                [&admin, &featureService, context, client](const ReactiveAdminClient::ClusterDescription& description) {
                    // Log directories are asked at once; the features read the facts
                    // from before the refresh below.
                    QList<int> brokerIds;
                    // Each broker is asked once, even if the description repeats a node: ids 1, 2,
                    // 1 give the list 1, 2.
                    for (const kafka::Node& node : description.nodes) {
                        if (!brokerIds.contains(node.id))
                            brokerIds.append(node.id);
                    }
                    QFuture<model::InternalLogDirStats> logDirs = Futures::map(client->describeLogDirs(brokerIds),
                        [](const kafka::LogDirsDescription& answer) { return model::InternalLogDirStats(answer); });
                    QFuture<QList<model::ClusterFeature>> features
                        = featureService.getAvailableFeatures(*client, *context, description);
                    QFuture<void> refresh = client->updateInternalStats(description.controller);
                    // Capturing the client by value keeps it alive until the snapshot reads its
                    // version in the innermost step.
                    return Futures::flatMap(refresh, [&admin, context, client, description, logDirs, features]() {
                        // The topic loads start after the refresh.
                        QFuture<QHash<QString, QList<kafka::ConfigEntry>>> configs
                            = Futures::flatMap(admin.get(*context),
                                [](const std::shared_ptr<ReactiveAdminClient>& c) { return c->getTopicsConfig(); });
                        QFuture<QHash<QString, kafka::TopicDescription>> topics = Futures::flatMap(admin.get(*context),
                            [](const std::shared_ptr<ReactiveAdminClient>& c) { return c->describeTopics(); });
                        // The nesting sets the order of waiting, not of starting: all four futures
                        // are already started here, so the loads can overlap. Each level unwraps
                        // one result and copies it inward until the innermost step has them all.
                        return Futures::flatMap(logDirs, [=](const model::InternalLogDirStats& logDirInfo) {
                            return Futures::flatMap(features, [=](const QList<model::ClusterFeature>& featureList) {
                                return Futures::flatMap(
                                    configs, [=](const QHash<QString, QList<kafka::ConfigEntry>>& topicConfigs) {
                                        return Futures::map(
                                            topics, [=](const QHash<QString, kafka::TopicDescription>& descriptions) {
                                                // A null exception together with ONLINE marks a
                                                // complete gathering; this point is reached only
                                                // with every result at hand.
                                                return Statistics::builder()
                                                    .clusterContext(context)
                                                    .status(model::ServerStatusDTO::ONLINE)
                                                    .lastKafkaException(nullptr)
                                                    .version(client->getVersion())
                                                    .features(featureList)
                                                    .clusterDescription(description)
                                                    .logDirInfo(logDirInfo)
                                                    .topicDescriptions(toMap(descriptions))
                                                    .topicConfigs(toMap(topicConfigs))
                                                    .build();
                                            });
                                    });
                            });
                        });
                    });
                });
        });
    // Wraps the whole chain, so this one handler serves a failure of any step.
    return Futures::recover(gathered, [context, idName](std::exception_ptr failure) {
        log()->error("Failed to collect cluster {} info: {}", idName, KafkaServicesValidation::rootCauseText(failure));
        // The status is the one Statistics::empty() has. No topic data is set here; updateCache
        // puts back the cached topics when it sees OFFLINE.
        return Statistics::empty().toBuilder().clusterContext(context).lastKafkaException(failure).build();
    });
}

} // namespace orvanta::pt::service
