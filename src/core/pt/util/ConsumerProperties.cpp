/*
 * Builds the property map of a message-reading consumer in two steps, security settings first and
 * the fixed consumer settings after them.
 */
#include "pt/util/ConsumerProperties.h"

#include "model/cluster/ClusterProperties.h"
#include "pt/util/SslPropertiesUtil.h"

namespace orvanta::pt::util {

QMap<QString, QString> consumerProperties(
    const ::orvanta::model::cluster::ClusterProperties& cluster, qint64 nowMillis, const SecurityProperties& security)
{
    QMap<QString, QString> properties;
    if (security)
        security(cluster, properties);
    else
        SslPropertiesUtil::addKafkaSecurityProperties(cluster, properties);
    // QMap::insert replaces the value of a key already present, so these five settings win over
    // the same keys written by the security step above.
    properties.insert(QStringLiteral("bootstrap.servers"), cluster.getBootstrapServers());
    properties.insert(QStringLiteral("client.id"), QStringLiteral("orvanta-ui-consumer-") + QString::number(nowMillis));
    properties.insert(QStringLiteral("auto.offset.reset"), QStringLiteral("earliest"));
    properties.insert(QStringLiteral("enable.auto.commit"), QStringLiteral("false"));
    properties.insert(QStringLiteral("allow.auto.create.topics"), QStringLiteral("false"));
    return properties;
}

} // namespace orvanta::pt::util
