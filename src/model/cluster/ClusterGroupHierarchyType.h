#pragma once

#include "model/support/EnumNames.h"

namespace orvanta::model::cluster {

// The kind of a node of the cluster navigator.
ORVANTA_ENUM(ClusterGroupHierarchyType, NONE, ROOT, CLUSTER_ROOT, OVERVIEW, BROKERS, TOPICS, CONSUMERS, SCHEMA_REGISTRY,
    ACL, KAFKA_CONNECT, KSQLDB)

inline bool isClusterRoot(ClusterGroupHierarchyType type)
{
    return type == ClusterGroupHierarchyType::CLUSTER_ROOT;
}
inline bool isSchemaRegistry(ClusterGroupHierarchyType type)
{
    return type == ClusterGroupHierarchyType::SCHEMA_REGISTRY;
}
inline bool isAcl(ClusterGroupHierarchyType type)
{
    return type == ClusterGroupHierarchyType::ACL;
}
inline bool isKafkaConnect(ClusterGroupHierarchyType type)
{
    return type == ClusterGroupHierarchyType::KAFKA_CONNECT;
}
inline bool isKsqlDb(ClusterGroupHierarchyType type)
{
    return type == ClusterGroupHierarchyType::KSQLDB;
}

} // namespace orvanta::model::cluster
