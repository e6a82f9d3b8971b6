#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>
#include <functional>

namespace orvanta::model::cluster {
class ClusterProperties;
}

namespace orvanta::pt::util {

// Adds a cluster's security settings to a set of Java client properties.
using SecurityProperties
    = std::function<void(const ::orvanta::model::cluster::ClusterProperties&, QMap<QString, QString>&)>;

// The Java client properties of every consumer that reads messages: the
// cluster's security settings (SslPropertiesUtil's unless `security` is
// given), its bootstrap servers, "client.id" "orvanta-ui-consumer-" and the
// time in ms, "auto.offset.reset" "earliest", no auto commit, no topic creation.
QMap<QString, QString> consumerProperties(const ::orvanta::model::cluster::ClusterProperties& cluster, qint64 nowMillis,
    const SecurityProperties& security = {});

} // namespace orvanta::pt::util
