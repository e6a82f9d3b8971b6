/*
 * Derives the list of optional cluster features from facts the admin client already holds, the
 * cluster description and the presence of a Schema Registry client. getAvailableFeatures gathers
 * these inputs and passes them to features, which applies the rules without touching a client. The
 * remaining methods answer for a single feature straight from the client, and they repeat the
 * rules, so a changed rule has to be changed in both places.
 */
#include "pt/service/FeatureService.h"

#include "kafka/rdkafka/Futures.h"
#include "model/cluster/ClusterContext.h"

namespace orvanta::pt::service {

using model::ClusterFeature;
namespace kafka = model::kafka;

// The order of the checks is the order of the result. With no registry, topic deletion allowed,
// AUTHORIZED_SECURITY_ENABLED present and ALTER among the operations, it gives TOPIC_DELETION,
// KAFKA_ACL_VIEW, KAFKA_ACL_EDIT.
QList<ClusterFeature> FeatureService::features(
    bool hasSchemaRegistry, const ConfigRelatedInfo& facts, const ReactiveAdminClient::ClusterDescription& description)
{
    QList<ClusterFeature> result;
    if (hasSchemaRegistry)
        result.append(ClusterFeature::SCHEMA_REGISTRY);
    if (facts.topicDeletionIsAllowed)
        result.append(ClusterFeature::TOPIC_DELETION);
    const bool aclViewOn = facts.features.contains(SupportedFeature::AUTHORIZED_SECURITY_ENABLED);
    if (aclViewOn)
        result.append(ClusterFeature::KAFKA_ACL_VIEW);
    // Operations the description does not report count as none, so editing ACLs is not offered on
    // a guess.
    const QSet<kafka::AclOperation> operations = description.authorizedOperations.value_or(QSet<kafka::AclOperation>());
    if (aclViewOn && (operations.contains(kafka::AclOperation::ALL) || operations.contains(kafka::AclOperation::ALTER)))
        result.append(ClusterFeature::KAFKA_ACL_EDIT);
    if (facts.features.contains(SupportedFeature::CLIENT_QUOTA_MANAGEMENT))
        result.append(ClusterFeature::CLIENT_QUOTA_MANAGEMENT);
    return result;
}

QFuture<QList<ClusterFeature>> FeatureService::getAvailableFeatures(const ReactiveAdminClient& client,
    const ::orvanta::model::cluster::ClusterContext& cluster,
    const ReactiveAdminClient::ClusterDescription& description) const
{
    // The result is computed before the future is made, so the future is already finished when the
    // caller gets it.
    return orvanta::kafka::rdkafka::Futures::ready(
        features(cluster.getSchemaRegistryClient() != nullptr, client.configRelatedInfo(), description));
}

std::optional<ClusterFeature> FeatureService::topicDeletionEnabled(const ReactiveAdminClient& client)
{
    return client.isTopicDeletionEnabled() ? std::optional(ClusterFeature::TOPIC_DELETION) : std::nullopt;
}

bool FeatureService::aclViewEnabled(const ReactiveAdminClient& client)
{
    return client.getClusterFeatures().contains(SupportedFeature::AUTHORIZED_SECURITY_ENABLED);
}

std::optional<ClusterFeature> FeatureService::aclView(const ReactiveAdminClient& client)
{
    return aclViewEnabled(client) ? std::optional(ClusterFeature::KAFKA_ACL_VIEW) : std::nullopt;
}

// Editing needs the ACL view as well as ALL or ALTER on the cluster; either operation alone is not
// enough when the view is off.
std::optional<ClusterFeature> FeatureService::aclEdit(
    const ReactiveAdminClient& client, const ReactiveAdminClient::ClusterDescription& description)
{
    const QSet<kafka::AclOperation> operations = description.authorizedOperations.value_or(QSet<kafka::AclOperation>());
    const bool allowed
        = operations.contains(kafka::AclOperation::ALL) || operations.contains(kafka::AclOperation::ALTER);
    // && binds tighter than ?:, so both conditions together select the feature.
    return aclViewEnabled(client) && allowed ? std::optional(ClusterFeature::KAFKA_ACL_EDIT) : std::nullopt;
}

std::optional<ClusterFeature> FeatureService::quotaManagement(const ReactiveAdminClient& client)
{
    return client.getClusterFeatures().contains(SupportedFeature::CLIENT_QUOTA_MANAGEMENT)
        ? std::optional(ClusterFeature::CLIENT_QUOTA_MANAGEMENT)
        : std::nullopt;
}

} // namespace orvanta::pt::service
