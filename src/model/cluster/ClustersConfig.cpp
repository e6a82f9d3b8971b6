/*
 * Maps the root of the cluster definitions to JSON, back again and to a printable text. Writing
 * and reading share the keys "version" and "clusters", so a rename must be made in both or saved
 * data no longer loads.
 */
#include "model/cluster/ClustersConfig.h"

#include "model/support/JsonFields.h"

namespace orvanta::model::cluster {

QString ClustersConfig::toString() const
{
    return support::ValueTextWriter(QStringLiteral("ClustersConfig"), QLatin1Char('('), QLatin1Char(')'))
        .field("version", m_version)
        .field("clusters", m_clusters)
        .result();
}

support::Json ClustersConfig::toJson(const support::JsonWriteOptions& options) const
{
    support::Json json = support::Json::object();
    support::writeJsonField(json, "version", m_version, false, false, options);
    support::writeJsonField(json, "clusters", m_clusters, false, false, options);
    return json;
}

ClustersConfig ClustersConfig::fromJson(const support::Json& json, const QString& path)
{
    support::requireJsonObject(json, path);
    // Filled locally and returned only at the end, so a field that fails to read leaves the caller
    // no half-loaded configuration.
    ClustersConfig config;
    support::readJsonField(json, "version", config.m_version, path);
    support::readJsonField(json, "clusters", config.m_clusters, path);
    return config;
}

} // namespace orvanta::model::cluster
