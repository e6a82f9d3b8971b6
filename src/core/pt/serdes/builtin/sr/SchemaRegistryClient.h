#pragma once

#include "avro/AvroSchema.h"
#include "model/sr/SchemaType.h"
#include "pt/sr/api/KafkaSrClientApi.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace orvanta::pt::serdes::builtin::sr {

using SchemaType = pt::sr::model::SchemaType;

// No text gives none; a constant's exact name gives it; anything else is refused.
std::optional<SchemaType> schemaTypeFromString(const std::optional<QString>& text);

// What a registry REST client is built from.
struct SchemaRegistryClientConfig
{
    QStringList urls;
    std::optional<QString> username;
    std::optional<QString> password;
    QString proxyHost;
    QString proxyPort;
    int connectTimeoutMs = 10000;
    int readTimeoutMs = 10000;
    std::optional<QString> keystoreType;
    std::optional<QString> keystoreLocation;
    std::optional<QString> keystorePassword;
    std::optional<QString> keyPassword;
    std::optional<QString> truststoreType;
    std::optional<QString> truststoreLocation;
    std::optional<QString> truststorePassword;
    bool verifyHostname = true;
    // The client configuration keys ("basic.auth.user.info", "schema.registry.ssl.*", ...). Holds secrets: never
    // logged.
    QMap<QString, QString> configs;
};

using RegistryRestClientFactory
    = std::function<std::shared_ptr<pt::sr::api::KafkaSrClientApi>(const SchemaRegistryClientConfig&)>;

class ProtobufSchema;

// The latest version of a subject.
struct SchemaMetadata
{
    std::int32_t id = 0;
    std::int32_t version = 0;
    std::optional<QString> schemaType; // the registry's type text ("AVRO" when it sends none)
    QString schema;
};

// A schema fetched by id, parsed once and shared: the same object is returned for the same id.
struct ParsedSchema
{
    std::int32_t id = 0;
    SchemaType type = SchemaType::AVRO;
    QString schemaText;
    // Referenced schemas, dependencies first: (reference name, schema text).
    std::vector<std::pair<std::string, std::string>> dependencies;
    std::shared_ptr<const orvanta::avro::ParsedAvroSchema> avro;
    std::shared_ptr<const ProtobufSchema> protobuf;
};

// The registry client of one serde: REST calls with a cache of schemas by id,
// bounded by count and by the size of the schema texts (the oldest go first).
// A schema beyond kMaxSchemaBytes (with its references) or with more than
// kMaxReferences distinct references is refused; each referenced subject
// version is fetched once. Safe for concurrent use.
class SchemaRegistryClient
{
public:
    static constexpr qsizetype kMaxSchemaBytes = 8 * 1024 * 1024;
    static constexpr int kMaxReferences = 1000;
    static constexpr qsizetype kDefaultCacheBytes = 32 * 1024 * 1024;

    explicit SchemaRegistryClient(std::shared_ptr<pt::sr::api::KafkaSrClientApi> rest, int cacheCapacity = 1000,
        qsizetype cacheBytes = kDefaultCacheBytes);

    // Absent when the registry answers 404; other registry errors throw HttpStatusException.
    std::optional<SchemaMetadata> getLatestSchemaMetadata(const QString& subject) const;
    std::shared_ptr<const ParsedSchema> getSchemaById(std::int32_t id) const;

    const std::shared_ptr<pt::sr::api::KafkaSrClientApi>& rest() const { return m_rest; }

private:
    struct Resolution;
    void resolveReferences(
        const QList<pt::sr::model::SchemaReference>& references, int depth, Resolution& resolution) const;

    std::shared_ptr<pt::sr::api::KafkaSrClientApi> m_rest;
    int m_cacheCapacity;
    qsizetype m_cacheBytes;
    mutable std::mutex m_mutex;
    mutable QHash<std::int32_t, std::shared_ptr<const ParsedSchema>> m_byId;
    // Cached ids, oldest first, with the size each counts.
    mutable std::deque<std::pair<std::int32_t, qsizetype>> m_order;
    mutable qsizetype m_cachedBytes = 0;
};

} // namespace orvanta::pt::serdes::builtin::sr
