#pragma once

#include "pt/serdes/BuiltInSerde.h"
#include "pt/serdes/ClusterSerdes.h"
#include "pt/serdes/builtin/sr/SchemaRegistryClient.h"

#include <functional>
#include <memory>

namespace orvanta::pt::serdes {

// Builds the serde set of one cluster when it is connected. Keeps no state besides its fixed table.
class SerdesInitializer
{
public:
    struct BuiltInEntry
    {
        QString name;
        QString typeName;
        std::function<std::shared_ptr<BuiltInSerde>()> create;
    };

    explicit SerdesInitializer(SchemaErrorReporter schemaErrorReporter = {},
        builtin::sr::RegistryRestClientFactory registryClientFactory = {});

    ClusterSerdes init(
        const SerdeClusterSettings& cluster, const SerdeKafkaSettings& kafka, const SerdeProxySettings& proxy) const;

    const QList<BuiltInEntry>& builtInSerdeClasses() const { return m_builtInSerdeClasses; }

private:
    bool autoConfigureSerde(BuiltInSerde& serde, const SerdeClusterSettings& cluster, const SerdeKafkaSettings& kafka,
        const SerdeProxySettings& proxy) const;
    void registerConsumerOffsetsSerde(QList<SerdeInstancePtr>& serdes) const;

    QList<BuiltInEntry> m_builtInSerdeClasses;
    SchemaErrorReporter m_schemaErrorReporter;
};

} // namespace orvanta::pt::serdes
