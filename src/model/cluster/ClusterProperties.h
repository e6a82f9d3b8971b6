#pragma once

#include "model/cluster/ClusterSecurity.h"
#include "model/cluster/SchemaRegistrySecurity.h"
#include "model/support/JsonRecord.h"
#include "model/support/ModelShapes.h"

#include <optional>

namespace orvanta::model::cluster {

// One cluster definition as the user enters it. The serde names are never
// stored; an empty name or bootstrap list is left out of the stored form.
class ClusterProperties
{
#define CLUSTER_PROPERTIES_FIELDS(F, S, R)                                                                             \
    R(defaultKeySerde, DefaultKeySerde, QString)                                                                       \
    R(defaultValueSerde, DefaultValueSerde, QString)                                                                   \
    F(pollingThrottleRate, PollingThrottleRate, std::optional<qint64>)                                                 \
    F(name, Name, QString)                                                                                             \
    F(bootstrapServers, BootstrapServers, QString)                                                                     \
    F(security, Security, ClusterSecurity)                                                                             \
    F(confluentSchemaRegistrySecurity, ConfluentSchemaRegistrySecurity, SchemaRegistrySecurity)
    ORVANTA_JSON_RECORD(ClusterProperties, CLUSTER_PROPERTIES_FIELDS)

public:
    static QString defaultSerde()
    {
        return QStringLiteral("String (raw)");
    }

    ClusterProperties()
        : m_defaultKeySerde(defaultSerde())
        , m_defaultValueSerde(defaultSerde())
    { }
    ClusterProperties(const QString& name, const QString& bootstrapServers, const ClusterSecurity& security,
        const SchemaRegistrySecurity& confluentSchemaRegistrySecurity)
        : m_defaultKeySerde(defaultSerde())
        , m_defaultValueSerde(defaultSerde())
        , m_name(name)
        , m_bootstrapServers(bootstrapServers)
        , m_security(security)
        , m_confluentSchemaRegistrySecurity(confluentSchemaRegistrySecurity)
    { }

    // Changeable access to the two security records.
    ClusterSecurity& security()
    {
        return m_security;
    }
    SchemaRegistrySecurity& confluentSchemaRegistrySecurity()
    {
        return m_confluentSchemaRegistrySecurity;
    }
};

} // namespace orvanta::model::cluster
