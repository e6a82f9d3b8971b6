#pragma once

#include "model/cluster/ClusterProperties.h"
#include "model/support/JsonRecord.h"
#include "model/support/ObservableBool.h"

#include <QtCore/QString>
#include <memory>

namespace orvanta::pt::emitter {
class PollingSettings;
}
namespace orvanta::pt::sr::api {
class KafkaSrClientApi;
}

namespace orvanta::model::cluster {

// One cluster throughout the system: its persistent identity, its definition
// and three run-time companions that are never stored (polling settings, the
// Schema Registry client and the connected flag). Copies share the run-time
// companions, so a copy equals its original.
class ClusterContext
{
public:
    // Draws a random identity, default properties and a connected flag of false.
    ClusterContext();

    // The identity (a UUID text); a null text when absent.
    const QString& getId() const { return m_id; }
    void setId(const QString& id) { m_id = id; }

    const ClusterProperties& getClusterProperties() const { return m_clusterProperties; }
    ClusterProperties& getClusterProperties() { return m_clusterProperties; }
    void setClusterProperties(const ClusterProperties& properties) { m_clusterProperties = properties; }

    const std::shared_ptr<pt::emitter::PollingSettings>& getPollingSettings() const { return m_pollingSettings; }
    void setPollingSettings(std::shared_ptr<pt::emitter::PollingSettings> settings)
    {
        m_pollingSettings = std::move(settings);
    }

    const std::shared_ptr<pt::sr::api::KafkaSrClientApi>& getSchemaRegistryClient() const
    {
        return m_schemaRegistryClient;
    }
    void setSchemaRegistryClient(std::shared_ptr<pt::sr::api::KafkaSrClientApi> client)
    {
        m_schemaRegistryClient = std::move(client);
    }

    // The connected flag itself (never replaced); set its value through it.
    support::ObservableBool* getSuccessfulConnect() const { return m_successfulConnect.get(); }
    support::ObservableBool* successfulConnectProperty() const { return m_successfulConnect.get(); }

    // identity ":" name; "null" for an absent identity.
    QString getIdName() const;
    // Both identities present and equal.
    bool hasSameId(const ClusterContext* other) const;
    bool hasSameId(const ClusterContext& other) const { return hasSameId(&other); }

    friend bool operator==(const ClusterContext& a, const ClusterContext& b);
    size_t hashValue() const;
    friend size_t qHash(const ClusterContext& value, size_t seed = 0) { return value.hashValue() ^ seed; }
    // Diagnostics only; the definition's secrets are left out.
    QString toString() const;

    // Stored form: "id" then "clusterProperties", both always written.
    support::Json toJson(const support::JsonWriteOptions& options = {}) const;
    // Keeps the drawn identity when "id" is missing; ignores other properties.
    static ClusterContext fromJson(const support::Json& json, const QString& path = QString());

private:
    QString m_id;
    ClusterProperties m_clusterProperties;
    std::shared_ptr<pt::emitter::PollingSettings> m_pollingSettings;
    std::shared_ptr<pt::sr::api::KafkaSrClientApi> m_schemaRegistryClient;
    std::shared_ptr<support::ObservableBool> m_successfulConnect;
};

} // namespace orvanta::model::cluster
