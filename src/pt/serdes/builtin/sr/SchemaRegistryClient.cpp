/*
 * Fetches schemas from the registry over REST and turns them into parsed schemas ready for
 * decoding. A lookup by id goes through a cache shared between threads under one mutex; on a miss
 * the text is fetched, its references are resolved recursively and the whole is parsed by type.
 * The lookup of a subject's latest version skips the cache and asks the registry each time.
 */
#include "pt/serdes/builtin/sr/SchemaRegistryClient.h"

#include "pt/serdes/builtin/sr/ProtobufSchemas.h"
#include "pt/sr/api/HttpStatusException.h"

#include <stdexcept>

namespace orvanta::pt::serdes::builtin::sr {

namespace {

std::optional<QString> typeText(const std::optional<pt::sr::model::SchemaType>& type)
{
    // The registry leaves the type out for Avro schemas, so an absent type means AVRO, not
    // unknown.
    if (!type)
        return QStringLiteral("AVRO");
    switch (*type) {
    case pt::sr::model::SchemaType::AVRO:
        return QStringLiteral("AVRO");
    case pt::sr::model::SchemaType::JSON:
        return QStringLiteral("JSON");
    case pt::sr::model::SchemaType::PROTOBUF:
        return QStringLiteral("PROTOBUF");
    }
    return std::nullopt;
}

} // namespace

SchemaRegistryClient::SchemaRegistryClient(std::shared_ptr<pt::sr::api::KafkaSrClientApi> rest, int cacheCapacity)
    : m_rest(std::move(rest))
    , m_cacheCapacity(cacheCapacity)
{
}

std::optional<SchemaMetadata> SchemaRegistryClient::getLatestSchemaMetadata(const QString& subject) const
{
    pt::sr::model::SchemaSubject answer;
    try {
        answer = m_rest->getSubjectVersion(subject, QStringLiteral("latest"), std::nullopt);
    } catch (const pt::sr::api::HttpStatusException& e) {
        // An unknown subject is an ordinary answer here; other statuses still reach the caller as
        // exceptions.
        if (e.status() == 404)
            return std::nullopt;
        throw;
    }
    SchemaMetadata metadata;
    metadata.id = answer.getId().value_or(0);
    metadata.version = answer.getVersion().value_or(QStringLiteral("0")).toInt();
    metadata.schemaType = typeText(answer.getSchemaType());
    metadata.schema = answer.getSchema().value_or(QString());
    return metadata;
}

std::vector<std::pair<std::string, std::string>> SchemaRegistryClient::resolveReferences(
    const QList<pt::sr::model::SchemaReference>& references, int depth) const
{
    // The first call has depth 0, so depths 0 to 32 pass and 33 throws. This also ends a chain of
    // references that leads back to itself.
    if (depth > 32)
        throw std::runtime_error("Schema references are nested too deeply");
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& reference : references) {
        if (!reference.getSubject())
            continue;
        const QString version =
            reference.getVersion() ? QString::number(*reference.getVersion()) : QStringLiteral("latest");
        const auto referenced = m_rest->getSubjectVersion(*reference.getSubject(), version, std::nullopt);
        const auto nested = resolveReferences(referenced.getReferences().value_or(QList<pt::sr::model::SchemaReference>()),
                                              depth + 1);
        // Nested texts go in before the schema that needs them: if A refers to B and B to C, the
        // list for A is C, B.
        texts.insert(texts.end(), nested.begin(), nested.end());
        texts.emplace_back(reference.getName().value_or(QString()).toStdString(),
                           referenced.getSchema().value_or(QString()).toStdString());
    }
    return texts;
}

std::shared_ptr<const ParsedSchema> SchemaRegistryClient::getSchemaById(std::int32_t id) const
{
    {
        std::lock_guard lock(m_mutex);
        if (auto cached = m_byId.value(id))
            return cached;
    }
    // The lock is not held during the fetch and the parsing, so a slow registry does not block
    // cache hits. If either throws, nothing is cached and the next call tries again.
    const pt::sr::model::SchemaSubject answer = m_rest->getSchemaById(id);
    auto parsed = std::make_shared<ParsedSchema>();
    parsed->id = id;
    const std::optional<SchemaType> type = schemaTypeFromString(typeText(answer.getSchemaType()));
    parsed->type = type.value_or(SchemaType::AVRO);
    parsed->schemaText = answer.getSchema().value_or(QString());
    parsed->dependencies = resolveReferences(answer.getReferences().value_or(QList<pt::sr::model::SchemaReference>()), 0);
    if (parsed->type == SchemaType::AVRO) {
        std::vector<std::string> texts;
        for (const auto& dependency : parsed->dependencies)
            texts.push_back(dependency.second);
        parsed->avro = orvanta::avro::ParsedAvroSchema::parse(parsed->schemaText.toStdString(), texts);
    } else if (parsed->type == SchemaType::PROTOBUF) {
        parsed->protobuf = ProtobufSchema::parse(parsed->schemaText.toStdString(), parsed->dependencies);
    }
    std::lock_guard lock(m_mutex);
    if (auto cached = m_byId.value(id))
        return cached; // another thread was first: keep one object per id
    // A full cache drops whichever entry the container lists first, with no regard to its last
    // use.
    if (m_byId.size() >= m_cacheCapacity)
        m_byId.erase(m_byId.begin());
    m_byId.insert(id, parsed);
    return parsed;
}

} // namespace orvanta::pt::serdes::builtin::sr
