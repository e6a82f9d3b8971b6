#pragma once

#include "model/dto/ClusterFeature.h"
#include "pt/service/ReactiveAdminClient.h"

#include <QtCore/QFuture>
#include <QtCore/QList>
#include <optional>

namespace orvanta::model::cluster {
class ClusterContext;
}

namespace orvanta::pt::service {

// Which optional features a cluster offers, from its admin client's facts.
class FeatureService
{
public:
    // SCHEMA_REGISTRY, TOPIC_DELETION, KAFKA_ACL_VIEW, KAFKA_ACL_EDIT and
    // CLIENT_QUOTA_MANAGEMENT, in this order, each when its rule holds. The
    // rules are evaluated during the call.
    QFuture<QList<model::ClusterFeature>> getAvailableFeatures(const ReactiveAdminClient& client,
        const ::orvanta::model::cluster::ClusterContext& cluster,
        const ReactiveAdminClient::ClusterDescription& description) const;

    static std::optional<model::ClusterFeature> topicDeletionEnabled(const ReactiveAdminClient& client);
    static std::optional<model::ClusterFeature> aclView(const ReactiveAdminClient& client);
    static std::optional<model::ClusterFeature> aclEdit(
        const ReactiveAdminClient& client, const ReactiveAdminClient::ClusterDescription& description);
    static std::optional<model::ClusterFeature> quotaManagement(const ReactiveAdminClient& client);
    static bool aclViewEnabled(const ReactiveAdminClient& client);

    // The rules over plain facts, as the admin client gives them.
    static QList<model::ClusterFeature> features(bool hasSchemaRegistry, const ConfigRelatedInfo& facts,
        const ReactiveAdminClient::ClusterDescription& description);
};

} // namespace orvanta::pt::service
