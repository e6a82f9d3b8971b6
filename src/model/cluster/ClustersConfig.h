#pragma once

#include "model/cluster/ClusterContext.h"
#include "model/support/JsonRecord.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace orvanta::model::cluster {

// The root of the cluster definitions file: the version that wrote it and the
// clusters in the user's order.
class ClustersConfig
{
public:
    const std::optional<QString>& getVersion() const { return m_version; }
    void setVersion(std::optional<QString> version) { m_version = std::move(version); }
    const std::optional<QList<ClusterContext>>& getClusters() const { return m_clusters; }
    void setClusters(std::optional<QList<ClusterContext>> clusters) { m_clusters = std::move(clusters); }

    friend bool operator==(const ClustersConfig&, const ClustersConfig&) = default;
    size_t hashValue() const { return support::HashBuilder().add(m_version).add(m_clusters).result(); }
    QString toString() const;

    // Both properties always written, absent ones as null.
    support::Json toJson(const support::JsonWriteOptions& options = {}) const;
    // Unknown properties are ignored; a value of the wrong kind fails with a
    // JsonFieldError naming the field.
    static ClustersConfig fromJson(const support::Json& json, const QString& path = QString());

private:
    std::optional<QString> m_version;
    std::optional<QList<ClusterContext>> m_clusters;
};

} // namespace orvanta::model::cluster
