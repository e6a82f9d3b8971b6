#pragma once

#include <memory>

namespace orvanta::common::preferences {
class ProxyPreferences;
}
namespace orvanta::preferences {
class KafkaPreferences;
}
namespace orvanta::model::cluster {
class ClusterContext;
}
namespace orvanta::pt::emitter {
class PollingSettings;
}
namespace orvanta::pt::sr::api {
class KafkaSrClientApi;
}

namespace orvanta::logic::cluster {

// Builds the per-cluster run-time companions of a cluster definition.
class ClusterFactoryHelper
{
public:
    // The cluster's Schema Registry REST client, made with the preferences as
    // they stand now; null when the cluster does not use a registry. Throws
    // ValidationException for credentials without "user:password" form or a
    // proxy port that is no number, VeError for stores that cannot be loaded.
    static std::shared_ptr<pt::sr::api::KafkaSrClientApi> buildSchemaRegistry(
        const model::cluster::ClusterContext& context, const common::preferences::ProxyPreferences& proxyPreferences,
        const preferences::KafkaPreferences& kafkaPreferences);

    // The cluster's polling settings with the current poll time-out.
    static std::shared_ptr<pt::emitter::PollingSettings> buildPollSettings(
        const model::cluster::ClusterContext& context, const preferences::KafkaPreferences& kafkaPreferences);
};

} // namespace orvanta::logic::cluster
