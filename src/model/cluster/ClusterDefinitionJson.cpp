#include "model/cluster/ClusterProperties.h"
#include "model/cluster/ClusterSecurity.h"
#include "model/cluster/SchemaRegistrySecurity.h"
#include "model/support/JsonFields.h"

// The stored form of a cluster definition's records.
namespace orvanta::model::cluster {

ORVANTA_JSON_RECORD_DEFINE(ClusterSecurity, CLUSTER_SECURITY_FIELDS)
ORVANTA_JSON_RECORD_DEFINE(SchemaRegistrySecurity, SCHEMA_REGISTRY_SECURITY_FIELDS)
ORVANTA_JSON_RECORD_DEFINE(ClusterProperties, CLUSTER_PROPERTIES_FIELDS)

} // namespace orvanta::model::cluster
