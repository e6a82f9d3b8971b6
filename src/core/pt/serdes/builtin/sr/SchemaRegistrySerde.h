#pragma once

#include "pt/serdes/BuiltInSerde.h"
#include "pt/serdes/builtin/sr/MessageFormatter.h"
#include "pt/serdes/builtin/sr/SchemaRegistryClient.h"

#include <QtCore/QMap>
#include <QtCore/QStringList>

namespace orvanta::pt::serdes::builtin::sr {

// Decodes, encodes and describes keys and values in the Schema Registry wire format
// against the cluster's registry.
class SchemaRegistrySerde final : public BuiltInSerde
{
public:
    static constexpr char SR_PAYLOAD_MAGIC_BYTE = 0;
    static constexpr int SR_PAYLOAD_PREFIX_LENGTH = 5;

    static QString name() { return QStringLiteral("Schema Registry"); }

    // The factory builds the REST client at auto-configuration.
    explicit SchemaRegistrySerde(RegistryRestClientFactory restClientFactory = {});

    bool canDeserialize(const QString& topic, Target target) override;
    bool canSerialize(const QString& topic, Target target) override;
    Deserializer deserializer(const QString& topic, Target target) override;
    std::optional<QString> getDescription() override;
    std::optional<api::SchemaDescription> getSchema(const QString& topic, Target target) override;
    Serializer serializer(const QString& topic, Target target) override;
    void autoConfigure(
        const SerdeClusterSettings& cluster, const SerdeKafkaSettings& kafka, const SerdeProxySettings& proxy) override;
    bool canBeAutoConfigured(const SerdeClusterSettings& cluster, const SerdeKafkaSettings& kafka) override;

    // Explicit configuration (used by autoConfigure and by tests).
    void configure(QStringList urls, std::shared_ptr<const SchemaRegistryClient> client, QString keyTemplate,
        QString valueTemplate, bool checkSchemaExistenceForDeserialize);

    // Builds the registry's REST client over libcurl.
    static RegistryRestClientFactory defaultRestClientFactory();

    static std::int32_t extractSchemaIdFromMsg(const QByteArray& data);
    // The configuration of the registry client made from the settings; throws ValidationException.
    static SchemaRegistryClientConfig clientConfig(
        const SerdeClusterSettings& cluster, const SerdeKafkaSettings& kafka, const SerdeProxySettings& proxy);
    // The first URL resolved against the schema id, the base of a described schema's "$id".
    static QString schemaBase(const QString& firstUrl, std::int32_t id);

    QString schemaSubject(const QString& topic, Target target) const;
    const QStringList& schemaRegistryUrls() const { return m_schemaRegistryUrls; }

private:
    std::optional<SchemaMetadata> getSchemaBySubject(const QString& subject) const;
    std::shared_ptr<const ParsedSchema> getSchemaById(std::int32_t id) const;
    std::optional<QString> convertSchema(const SchemaMetadata& metadata, const ParsedSchema& parsed) const;

    RegistryRestClientFactory m_restClientFactory;
    bool m_checkSchemaExistenceForDeserialize = false;
    std::shared_ptr<const SchemaRegistryClient> m_schemaRegistryClient;
    QStringList m_schemaRegistryUrls;
    QString m_valueSchemaNameTemplate;
    QString m_keySchemaNameTemplate;
    QMap<SchemaType, std::shared_ptr<const MessageFormatter>> m_schemaRegistryFormatters;
};

} // namespace orvanta::pt::serdes::builtin::sr
