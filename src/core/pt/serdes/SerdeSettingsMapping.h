#pragma once

#include "pt/serdes/SerdeSettings.h"

namespace orvanta::model::cluster {
class ClusterProperties;
}
namespace orvanta::preferences {
class KafkaPreferences;
}
namespace orvanta::common::preferences {
class ProxyPreferences;
}

namespace orvanta::pt::serdes {

// What the serdes read of a cluster definition and of the preferences, at the moment of the call.
SerdeClusterSettings serdeClusterSettings(const orvanta::model::cluster::ClusterProperties& properties);
SerdeKafkaSettings serdeKafkaSettings(const orvanta::preferences::KafkaPreferences& preferences);
SerdeProxySettings serdeProxySettings(const orvanta::common::preferences::ProxyPreferences& preferences);

} // namespace orvanta::pt::serdes
