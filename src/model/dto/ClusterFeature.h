#pragma once

#include "model/support/EnumNames.h"

namespace orvanta::pt::model {

// The optional features of a cluster.
ORVANTA_ENUM(ClusterFeature, KAFKA_CONNECT, KSQL_DB, SCHEMA_REGISTRY, TOPIC_DELETION, KAFKA_ACL_VIEW, KAFKA_ACL_EDIT,
    CLIENT_QUOTA_MANAGEMENT)

} // namespace orvanta::pt::model
