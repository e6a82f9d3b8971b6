/*
 * Collects a cluster's state through its admin client in one chain of futures and puts the result
 * in the statistics cache. Both ways to store share the gathering and the step that carries topics
 * over from the stored snapshot; updateCache then stores unconditionally, refreshCache only while
 * the removal count still matches. A caller therefore takes releases() before it begins a refresh.
 * A failure inside the chain becomes a snapshot that holds the exception, so storing follows the
 * same path either way.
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

QFuture<Statistics> StatisticsService::updateCache(const ::orvanta::model::cluster::ClusterContext& cluster)
{
    // The continuation may run after the caller's reference is gone, so it holds its own copy of
    // the context.
    auto context = std::make_shared<::orvanta::model::cluster::ClusterContext>(cluster);
    return Futures::map(getStatistics(cluster, std::nullopt), [this, context](const Statistics& statistics) {
        const Statistics stored = withKeptTopics(*context, statistics);
        m_statisticsCache.replace(*context, stored);
        return stored;
    });
}

StatisticsService::Releases StatisticsService::releases(const ::orvanta::model::cluster::ClusterContext& cluster) const
{
    // The counts come from different owners: the first guards the store at the end of a refresh,
    // the second the making of a client during it.
    return { m_statisticsCache.removals(cluster), m_adminClientService.removals(cluster) };
}

QFuture<std::optional<Statistics>> StatisticsService::refreshCache(
    const ::orvanta::model::cluster::ClusterContext& cluster, Releases seen)
{
    auto context = std::make_shared<::orvanta::model::cluster::ClusterContext>(cluster);
    return Futures::map(getStatistics(cluster, seen.clients), [this, context, seen](const Statistics& statistics) {
        const Statistics stored = withKeptTopics(*context, statistics);
        // With seen.statistics 2 and one removal during the gathering, the cache counts 3: nothing
        // is stored, and the caller gets an empty optional instead of the snapshot of a released
        // cluster.
        if (!m_statisticsCache.replaceUnlessRemoved(*context, stored, seen.statistics)) {
            log()->debug("Cluster {} was released during its refresh", context->getIdName());
            return std::optional<Statistics>();
        }
        return std::optional<Statistics>(stored);
    });
}

Statistics StatisticsService::withKeptTopics(
    const ::orvanta::model::cluster::ClusterContext& cluster, const Statistics& statistics) const
{
    // An online snapshot passes unchanged, so topics that vanished from the cluster vanish from
    // the cache too.
    if (statistics.getStatus() != model::ServerStatusDTO::OFFLINE || !m_statisticsCache.contains(cluster))
        return statistics;
    Statistics previous;
    try {
        previous = m_statisticsCache.get(cluster);
    } catch (const std::exception&) {
        // Removed meanwhile: nothing to keep.
        return statistics;
    }
    // Only descriptions and configs carry over; the status, the error and the rest stay those of
    // the failed gathering.
    return statistics.toBuilder()
        .topicDescriptions(previous.getTopicDescriptions())
        .topicConfigs(previous.getTopicConfigs())
        .build();
}

QFuture<Statistics> StatisticsService::getStatistics(
    const ::orvanta::model::cluster::ClusterContext& cluster, std::optional<quint64> clientsSeen)
{
    const QString idName = cluster.getIdName();
    auto context = std::make_shared<::orvanta::model::cluster::ClusterContext>(cluster);
    log()->info("Getting statistics for {}", idName);
    AdminClientService& service = m_adminClientService;
    const FeatureService& featureService = m_featureService;
    // A refresh makes no client for a cluster released since it began.
    const auto admin = [&service, clientsSeen](const ::orvanta::model::cluster::ClusterContext& of) {
        return clientsSeen ? service.getUnlessRemoved(of, *clientsSeen) : service.get(of);
    };

    // Each level waits for one answer, and the inner levels capture the earlier ones because the
    // builder needs them together. Work started before a wait runs alongside it; work started
    // inside a continuation runs after it.
    QFuture<Statistics> gathered = Futures::flatMap(
        admin(cluster), [admin, &featureService, context](const std::shared_ptr<ReactiveAdminClient>& client) {
            return Futures::flatMap(client->describeCluster(),
                [admin, &featureService, context, client](const ReactiveAdminClient::ClusterDescription& description) {
                    // Log directories are asked at once; the features read the facts
                    // from before the refresh below.
                    QList<int> brokerIds;
                    for (const kafka::Node& node : description.nodes) {
                        // A node listed twice is asked once; the order of the description is kept.
                        if (!brokerIds.contains(node.id))
                            brokerIds.append(node.id);
                    }
                    QFuture<model::InternalLogDirStats> logDirs = Futures::map(client->describeLogDirs(brokerIds),
                        [](const kafka::LogDirsDescription& answer) { return model::InternalLogDirStats(answer); });
                    QFuture<QList<model::ClusterFeature>> features
                        = featureService.getAvailableFeatures(*client, *context, description);
                    // The log directories and the features are already under way here, while the
                    // topic loads wait for this refresh. If it fails, the whole gathering fails.
                    QFuture<void> refresh = client->updateInternalStats(description.controller);
                    return Futures::flatMap(refresh, [admin, context, client, description, logDirs, features]() {
                        // The topic loads start after the refresh.
                        QFuture<QHash<QString, QList<kafka::ConfigEntry>>> configs = Futures::flatMap(admin(*context),
                            [](const std::shared_ptr<ReactiveAdminClient>& c) { return c->getTopicsConfig(); });
                        // Started before the configs are awaited, so both loads run side by side.
                        // Both fetch the client again instead of using `client`: in a refresh this
                        // repeats the removal check, so a cluster released by now gets no new
                        // client.
                        QFuture<QHash<QString, kafka::TopicDescription>> topics = Futures::flatMap(admin(*context),
                            [](const std::shared_ptr<ReactiveAdminClient>& c) { return c->describeTopics(); });
                        // From here on the levels only wait: all four loads are under way, so the
                        // nesting order does not make them run one after another.
                        return Futures::flatMap(logDirs, [=](const model::InternalLogDirStats& logDirInfo) {
                            return Futures::flatMap(features, [=](const QList<model::ClusterFeature>& featureList) {
                                return Futures::flatMap(
                                    configs, [=](const QHash<QString, QList<kafka::ConfigEntry>>& topicConfigs) {
                                        return Futures::map(
                                            topics, [=](const QHash<QString, kafka::TopicDescription>& descriptions) {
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
    // A failure at any level above is logged by its root cause and turned into an empty snapshot
    // with the context and the exception. withKeptTopics later puts the earlier topics back.
    return Futures::recover(gathered, [context, idName](std::exception_ptr failure) {
        log()->error("Failed to collect cluster {} info: {}", idName, KafkaServicesValidation::rootCauseText(failure));
        return Statistics::empty().toBuilder().clusterContext(context).lastKafkaException(failure).build();
    });
}

} // namespace orvanta::pt::service
