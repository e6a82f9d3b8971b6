/*
 * Fetches schemas from the registry by id, resolves their references, parses them and shares the
 * results through a bounded cache. A lookup tries the cache under the lock, does the REST calls
 * and parsing without it, then takes the lock again to store the result or adopt one that another
 * thread stored meanwhile. References are collected depth first, so that each text comes after the
 * ones it depends on. Size, count and depth limits are applied during collection, before anything
 * is parsed.
 */
#include "pt/serdes/builtin/sr/SchemaRegistryClient.h"

#include "pt/serdes/builtin/sr/ProtobufSchemas.h"
#include "pt/sr/api/HttpStatusException.h"

#include <map>
#include <set>
#include <stdexcept>
#include <tuple>

namespace orvanta::pt::serdes::builtin::sr {

namespace {

// A registry answer without a type means Avro. The empty result is left for a value outside the
// three constants.
std::optional<QString> typeText(const std::optional<pt::sr::model::SchemaType>& type)
{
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

std::optional<SchemaType> schemaTypeFromString(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    for (SchemaType type : pt::sr::model::schemaTypeValues()) {
        if (pt::sr::model::getValue(type) == *text)
            return type;
    }
    throw std::invalid_argument("No schema type named '" + text->toStdString() + "'");
}

SchemaRegistryClient::SchemaRegistryClient(
    std::shared_ptr<pt::sr::api::KafkaSrClientApi> rest, int cacheCapacity, qsizetype cacheBytes)
    : m_rest(std::move(rest))
    , m_cacheCapacity(cacheCapacity)
    , m_cacheBytes(cacheBytes)
{ }

std::optional<SchemaMetadata> SchemaRegistryClient::getLatestSchemaMetadata(const QString& subject) const
{
    pt::sr::model::SchemaSubject answer;
    try {
        answer = m_rest->getSubjectVersion(subject, QStringLiteral("latest"), std::nullopt);
    } catch (const pt::sr::api::HttpStatusException& e) {
        if (e.status() == 404)
            return std::nullopt;
        throw;
    }
    SchemaMetadata metadata;
    // A missing id or version becomes 0. The version arrives as text, and toInt also gives 0 when
    // it is not a number.
    metadata.id = answer.getId().value_or(0);
    metadata.version = answer.getVersion().value_or(QStringLiteral("0")).toInt();
    metadata.schemaType = typeText(answer.getSchemaType());
    metadata.schema = answer.getSchema().value_or(QString());
    return metadata;
}

// The references of one schema as they are resolved: each subject version is
// fetched once and each (name, subject version) listed once, dependencies first.
struct SchemaRegistryClient::Resolution
{
    std::int32_t id = 0;
    qsizetype bytes = 0;
    std::map<std::pair<QString, QString>, pt::sr::model::SchemaSubject> fetched;
    std::set<std::tuple<QString, QString, QString>> listed;
    std::vector<std::pair<std::string, std::string>> texts;
};

// Appends the references and everything they refer to in turn to resolution.texts. The one
// Resolution is passed through the whole recursion, so its limits hold for the schema as a whole
// and not per level.
void SchemaRegistryClient::resolveReferences(
    const QList<pt::sr::model::SchemaReference>& references, int depth, Resolution& resolution) const
{
    // The schema's own references are at depth 0, so depth 32 is still accepted and 33 throws.
    if (depth > 32)
        throw std::runtime_error("Schema references are nested too deeply");
    for (const auto& reference : references) {
        if (!reference.getSubject())
            continue;
        const QString version
            = reference.getVersion() ? QString::number(*reference.getVersion()) : QStringLiteral("latest");
        const QString name = reference.getName().value_or(QString());
        // The entry is made before the recursion below, which also ends cycles: if A refers to B
        // and B back to A, the second visit to A finds it listed and moves on.
        if (!resolution.listed.emplace(name, *reference.getSubject(), version).second)
            continue;
        if (resolution.listed.size() > size_t(kMaxReferences))
            throw std::runtime_error("Schema " + std::to_string(resolution.id) + " has more than "
                + std::to_string(kMaxReferences) + " references");
        // The key leaves out the reference name: one subject version used under two names is
        // fetched once but listed twice, as each name may be imported.
        const std::pair<QString, QString> key(*reference.getSubject(), version);
        auto it = resolution.fetched.find(key);
        if (it == resolution.fetched.end())
            it = resolution.fetched
                     .emplace(key, m_rest->getSubjectVersion(*reference.getSubject(), version, std::nullopt))
                     .first;
        const pt::sr::model::SchemaSubject referenced = it->second;
        std::string text = referenced.getSchema().value_or(QString()).toStdString();
        // The total starts at the size of the main schema's own text, so the limit covers the
        // schema and its references together.
        resolution.bytes += qsizetype(name.toUtf8().size()) + qsizetype(text.size());
        if (resolution.bytes > kMaxSchemaBytes)
            throw std::runtime_error("Schema " + std::to_string(resolution.id) + " with its references is larger than "
                + std::to_string(kMaxSchemaBytes) + " bytes");
        resolveReferences(
            referenced.getReferences().value_or(QList<pt::sr::model::SchemaReference>()), depth + 1, resolution);
        // Added only after its own references: if the schema refers to A and A to B, the list
        // becomes B, A. ProtobufSchema::parse depends on this order.
        resolution.texts.emplace_back(name.toStdString(), std::move(text));
    }
}

std::shared_ptr<const ParsedSchema> SchemaRegistryClient::getSchemaById(std::int32_t id) const
{
    {
        // The lock is held for the lookup only, so a slow registry does not hold up threads whose
        // schemas are cached. The price is that two threads may fetch the same id at once.
        std::lock_guard lock(m_mutex);
        if (auto cached = m_byId.value(id))
            return cached;
    }
    const pt::sr::model::SchemaSubject answer = m_rest->getSchemaById(id);
    auto parsed = std::make_shared<ParsedSchema>();
    parsed->id = id;
    parsed->type = answer.getSchemaType().value_or(SchemaType::AVRO);
    parsed->schemaText = answer.getSchema().value_or(QString());
    // Parsing costs many times the text: a huge schema is refused first.
    qsizetype bytes = parsed->schemaText.size() * qsizetype(sizeof(QChar));
    // The text is counted as UTF-16, two bytes per unit, so the 8 MiB limit is reached at
    // 4,194,304 units.
    if (bytes > kMaxSchemaBytes)
        throw std::runtime_error(
            "Schema " + std::to_string(id) + " is larger than " + std::to_string(kMaxSchemaBytes) + " bytes");
    Resolution resolution;
    resolution.id = id;
    resolution.bytes = bytes;
    resolveReferences(answer.getReferences().value_or(QList<pt::sr::model::SchemaReference>()), 0, resolution);
    parsed->dependencies = std::move(resolution.texts);
    // From here on the size includes the references, and this total is what the cache is charged.
    bytes = resolution.bytes;
    // Avro takes the referenced texts alone, while Protobuf also needs the names its imports use.
    // A JSON schema is not parsed, and both pointers stay null.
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
    // Evicts in order of insertion; a cache hit does not renew an entry. With a limit of 32 MiB
    // and entries of 20 and 10, a new one of 5 makes 35, so the 20 goes and 15 remain. Callers
    // that hold an evicted schema keep it alive through their shared pointer.
    while (!m_order.empty() && (m_byId.size() >= m_cacheCapacity || m_cachedBytes + bytes > m_cacheBytes)) {
        m_byId.remove(m_order.front().first);
        m_cachedBytes -= m_order.front().second;
        m_order.pop_front();
    }
    // A schema larger than the whole budget is returned without being cached, and a capacity of 0
    // turns caching off. The map, the order and the byte total must change together, or later
    // evictions would miscount.
    if (bytes <= m_cacheBytes && m_cacheCapacity > 0) {
        m_byId.insert(id, parsed);
        m_order.emplace_back(id, bytes);
        m_cachedBytes += bytes;
    }
    return parsed;
}

} // namespace orvanta::pt::serdes::builtin::sr
