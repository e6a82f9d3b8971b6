#pragma once

#include "model/dto/SerdeDescriptionDTO.h"
#include "pt/serdes/ClusterSerdes.h"
#include "pt/serdes/ConsumerRecordDeserializer.h"
#include "pt/serdes/ProducerRecordCreator.h"
#include "pt/serdes/SerdesInitializer.h"

#include <QtCore/QHash>
#include <functional>
#include <memory>
#include <shared_mutex>

namespace orvanta::model::cluster {
class ClusterContext;
}
namespace orvanta::preferences {
class KafkaPreferences;
}
namespace orvanta::common::preferences {
class ProxyPreferences;
}

namespace orvanta::pt::service {

// Keeps the serde set of every connected cluster and is the one way to reach serdes:
// serde lists for a topic, the record decoder of a message query, the record creator of a send.
class DeserializationService
{
public:
    using KafkaSettingsSource = std::function<serdes::SerdeKafkaSettings()>;
    using ProxySettingsSource = std::function<serdes::SerdeProxySettings()>;

    // The sources are read at every add, so a set is built with the preferences' current values.
    DeserializationService(KafkaSettingsSource kafkaSettings, ProxySettingsSource proxySettings,
        serdes::SchemaErrorReporter schemaErrorReporter = {},
        serdes::builtin::sr::RegistryRestClientFactory registryClientFactory = {});

    // Reads the two preference objects (which must outlive the service) at every add.
    DeserializationService(const orvanta::preferences::KafkaPreferences* kafkaPreferences,
        const orvanta::common::preferences::ProxyPreferences* proxyPreferences,
        serdes::SchemaErrorReporter schemaErrorReporter = {},
        serdes::builtin::sr::RegistryRestClientFactory registryClientFactory = {});

    // The same operations keyed by a cluster handle (its id-name).
    void add(const orvanta::model::cluster::ClusterContext& context);
    void remove(const orvanta::model::cluster::ClusterContext& context);
    QList<model::SerdeDescriptionDTO> getSerdesForDeserialize(const orvanta::model::cluster::ClusterContext& context,
        const QString& topic, serdes::api::Serde::Target target) const;
    QList<model::SerdeDescriptionDTO> getSerdesForSerialize(const orvanta::model::cluster::ClusterContext& context,
        const QString& topic, serdes::api::Serde::Target target) const;
    serdes::ConsumerRecordDeserializer deserializerFor(const orvanta::model::cluster::ClusterContext& context,
        const QString& topic, const std::optional<QString>& keySerde, const std::optional<QString>& valueSerde) const;
    serdes::ProducerRecordCreator producerRecordCreator(const orvanta::model::cluster::ClusterContext& context,
        const QString& topic, const std::optional<QString>& keySerde, const std::optional<QString>& valueSerde) const;
    std::shared_ptr<const serdes::ClusterSerdes> getSerdesFor(
        const orvanta::model::cluster::ClusterContext& context) const;

    // Builds the set of a cluster (keyed by its id-name) and stores it, replacing an older one.
    void add(const QString& clusterIdName, const serdes::SerdeClusterSettings& cluster);
    // Drops and closes the set of a cluster; nothing happens when there is none.
    void remove(const QString& clusterIdName);

    QList<model::SerdeDescriptionDTO> getSerdesForDeserialize(
        const QString& clusterIdName, const QString& topic, serdes::api::Serde::Target target) const;
    // The serdes that can encode a topic's key or value, for the produce dialog: the
    // suggestion first when it can encode, else "String (raw)".
    QList<model::SerdeDescriptionDTO> getSerdesForSerialize(
        const QString& clusterIdName, const QString& topic, serdes::api::Serde::Target target) const;
    serdes::ConsumerRecordDeserializer deserializerFor(const QString& clusterIdName, const QString& topic,
        const std::optional<QString>& keySerde, const std::optional<QString>& valueSerde) const;
    serdes::ProducerRecordCreator producerRecordCreator(const QString& clusterIdName, const QString& topic,
        const std::optional<QString>& keySerde, const std::optional<QString>& valueSerde) const;
    std::shared_ptr<const serdes::ClusterSerdes> getSerdesFor(const QString& clusterIdName) const;

    // Closes every stored set; the entries stay.
    void close();

private:
    std::shared_ptr<const serdes::ClusterSerdes> requireSerdes(const QString& clusterIdName) const;
    serdes::SerdeInstancePtr getSerdeForDeserialize(const serdes::ClusterSerdes& set, const QString& topic,
        serdes::api::Serde::Target target, const std::optional<QString>& name) const;
    serdes::api::Serde::Serializer getSerializer(const serdes::ClusterSerdes& set, const QString& topic,
        serdes::api::Serde::Target target, const std::optional<QString>& name) const;
    static model::SerdeDescriptionDTO toDto(
        const serdes::SerdeInstance& instance, const QString& topic, serdes::api::Serde::Target target, bool preferred);

    mutable std::shared_mutex m_mutex;
    QHash<QString, std::shared_ptr<const serdes::ClusterSerdes>> m_clusterSerdes;
    serdes::SerdesInitializer m_serdesInitializer;
    KafkaSettingsSource m_kafkaSettings;
    ProxySettingsSource m_proxySettings;
};

} // namespace orvanta::pt::service
