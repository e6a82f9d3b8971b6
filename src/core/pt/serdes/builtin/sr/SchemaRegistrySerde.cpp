/*
 * Reads, writes and describes topic keys and values whose schemas live in a Schema Registry.
 * clientConfig turns cluster settings into a client configuration, autoConfigure builds the client
 * from it, and configure stores the state that the other calls read. To decode, the schema id is
 * taken from the record itself; to encode or describe, the topic gives a subject whose latest
 * schema is used. Both lookups share a wrapper that turns a 404 into an empty result, and the
 * caller decides whether that means false, nullopt or an exception. Configuration must come before
 * a lookup, since the client pointer starts out null.
 */
#include "pt/serdes/builtin/sr/SchemaRegistrySerde.h"

#include "model/exception/ValidationException.h"
#include "pt/jsonschema/AvroJsonSchemaConverter.h"
#include "pt/jsonschema/ProtobufSchemaConverter.h"
#include "pt/serdes/builtin/sr/ProtobufSchemas.h"
#include "pt/serdes/builtin/sr/Serialize.h"
#include "pt/sr/api/FeignClientConfigurator.h"
#include "pt/sr/api/HttpStatusException.h"
#include "pt/util/JsonNode.h"

#include <QtCore/QUrl>
#include <stdexcept>

namespace orvanta::pt::serdes::builtin::sr {

using exception::ValidationException;

namespace {

// A 404 is absence; any other registry error fails the call.
template <typename F> auto wrapWith404Handler(F call) -> std::optional<std::decay_t<decltype(*call())>>
{
    // The callable must return something that tests false when empty and can be dereferenced, such
    // as an optional. Exceptions other than HttpStatusException pass through unwrapped.
    try {
        auto result = call();
        if (!result)
            return std::nullopt;
        return *result;
    } catch (const pt::sr::api::HttpStatusException& e) {
        if (e.status() == 404)
            return std::nullopt;
        // The caught exception travels along as the cause, so the HTTP status is not lost behind
        // the general message.
        throw exception::CustomBaseException(
            QStringLiteral("Error calling SchemaRegistryClient"), std::current_exception());
    }
}

// Turns an empty setting into an absent one.
std::optional<QString> nonEmpty(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

// An empty factory is replaced by the default one, so callers may leave the argument out and still
// auto-configure.
SchemaRegistrySerde::SchemaRegistrySerde(RegistryRestClientFactory restClientFactory)
    : m_restClientFactory(restClientFactory ? std::move(restClientFactory) : defaultRestClientFactory())
{ }

RegistryRestClientFactory SchemaRegistrySerde::defaultRestClientFactory()
{
    // The lambda captures nothing and reads what it needs from the configuration, so one factory
    // can serve several configurations.
    return [](const SchemaRegistryClientConfig& config) {
        pt::sr::api::FeignClientConfigurator configurator(config.urls.join(QLatin1Char(',')));
        configurator.configureBasicAuth(config.username, config.password);
        // The fallback type matters when no truststore is configured, since clientConfig sets the
        // type only together with a location.
        configurator.configureSsl(config.keystoreType, config.keystoreLocation, config.keystorePassword,
            config.truststoreType.value_or(QStringLiteral("JKS")), config.truststoreLocation, config.truststorePassword,
            config.verifyHostname, config.keyPassword);
        configurator.configureTimeouts(config.connectTimeoutMs, config.readTimeoutMs);
        // clientConfig fills in host and port only when a proxy is wanted and its port passed the
        // range check. Empty fields therefore mean a direct connection.
        if (!config.proxyHost.isEmpty() && !config.proxyPort.isEmpty())
            configurator.configureProxy(config.proxyHost, config.proxyPort.toInt());
        else
            configurator.bypassProxy(true);
        return configurator.build();
    };
}

bool SchemaRegistrySerde::canBeAutoConfigured(const SerdeClusterSettings& cluster, const SerdeKafkaSettings&)
{
    return cluster.schemaRegistry.useSchemaRegistry;
}

// Works from its arguments alone and changes no state. Many values are stored twice: as fields,
// which defaultRestClientFactory reads, and as text entries in configs. A change to one form must
// be made to the other as well.
SchemaRegistryClientConfig SchemaRegistrySerde::clientConfig(
    const SerdeClusterSettings& cluster, const SerdeKafkaSettings& kafka, const SerdeProxySettings& proxy)
{
    const SchemaRegistrySettings& s = cluster.schemaRegistry;
    if (!s.useSchemaRegistry)
        throw ValidationException(QStringLiteral("Schema registry is not configured"));
    if (!s.schemaRegistryUrl)
        throw ValidationException(QStringLiteral("Schema registry URL is not configured"));
    SchemaRegistryClientConfig config;
    // URLs are trimmed: a blank after a comma would make the second URL unusable.
    for (const QString& url : s.schemaRegistryUrl->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Two filters drop empty entries: the split removes those without characters, this
        // trimming those made of blanks. "a, ,b," gives a and b, while " , " gives an empty list,
        // which is refused after the loop.
        const QString trimmed = url.trimmed();
        if (!trimmed.isEmpty())
            config.urls << trimmed;
    }
    if (config.urls.isEmpty())
        throw ValidationException(QStringLiteral("Schema registry URL is not configured"));
    if (!s.basicAuthUserPass.isEmpty()) {
        // The user name ends at the first colon; the password keeps any further colons.
        const qsizetype colon = s.basicAuthUserPass.indexOf(QLatin1Char(':'));
        // "ann:x:y" gives user ann and password x:y. "ann" (index -1) and "ann:" (index 3 of size
        // 4) throw. A colon at index 0 is accepted and gives an empty user name.
        if (colon < 0 || colon == s.basicAuthUserPass.size() - 1)
            throw ValidationException(
                QStringLiteral("Schema registry basic authentication must be given as user:password"));
        config.username = s.basicAuthUserPass.left(colon);
        config.password = s.basicAuthUserPass.mid(colon + 1);
    }
    if (config.username && config.password) {
        config.configs.insert(QStringLiteral("basic.auth.credentials.source"), QStringLiteral("USER_INFO"));
        config.configs.insert(
            QStringLiteral("basic.auth.user.info"), *config.username + QLatin1Char(':') + *config.password);
    }
    // A proxy with its host or port missing counts as no proxy, not as an error.
    if (s.useProxyIfConfigured && !proxy.hostname.isEmpty() && !proxy.port.isEmpty()) {
        bool isNumber = false;
        const int port = proxy.port.trimmed().toInt(&isNumber);
        // The flag catches text that is not a number; the range catches numbers such as 0 or
        // 70000, which cannot be used as a TCP port.
        if (!isNumber || port < 1 || port > 65535)
            throw ValidationException(
                QStringLiteral("The proxy port must be a number from 1 to 65535, not \"%1\"").arg(proxy.port));
        config.proxyHost = proxy.hostname;
        config.proxyPort = proxy.port;
        config.configs.insert(QStringLiteral("schema.registry.proxy.host"), proxy.hostname);
        config.configs.insert(QStringLiteral("schema.registry.proxy.port"), proxy.port);
    }
    // The time-outs apply with and without a proxy.
    config.connectTimeoutMs = kafka.schemaRegConnectTimeoutMs;
    config.readTimeoutMs = kafka.schemaRegReadTimeoutMs;
    config.configs.insert(
        QStringLiteral("schema.registry.http.connect.timeout.ms"), QString::number(kafka.schemaRegConnectTimeoutMs));
    config.configs.insert(
        QStringLiteral("schema.registry.http.read.timeout.ms"), QString::number(kafka.schemaRegReadTimeoutMs));
    // Without a location, the type and password are ignored too.
    if (!s.truststoreLocation.isEmpty()) {
        config.truststoreLocation = s.truststoreLocation;
        config.truststoreType = s.truststoreKeyType;
        config.configs.insert(QStringLiteral("schema.registry.ssl.truststore.location"), s.truststoreLocation);
        config.configs.insert(QStringLiteral("schema.registry.ssl.truststore.type"), s.truststoreKeyType);
        if (!s.truststorePassword.isEmpty()) {
            config.truststorePassword = s.truststorePassword;
            config.configs.insert(QStringLiteral("schema.registry.ssl.truststore.password"), s.truststorePassword);
        }
    }
    // The keystore holds the client's own identity, so it counts only when two-way SSL is switched
    // on; a location alone changes nothing.
    if (s.twoWaySslEnabled && !s.keystoreLocation.isEmpty()) {
        config.keystoreLocation = s.keystoreLocation;
        config.keystoreType = s.keystoreKeyType;
        // An empty password leaves this field absent, while the text entry below is written even
        // when empty.
        config.keystorePassword = nonEmpty(s.keystorePassword);
        config.configs.insert(QStringLiteral("schema.registry.ssl.keystore.location"), s.keystoreLocation);
        config.configs.insert(QStringLiteral("schema.registry.ssl.keystore.type"), s.keystoreKeyType);
        config.configs.insert(QStringLiteral("schema.registry.ssl.keystore.password"), s.keystorePassword);
        if (!s.keystorePrivateKeyPassword.isEmpty()) {
            config.keyPassword = s.keystorePrivateKeyPassword;
            config.configs.insert(QStringLiteral("schema.registry.ssl.key.password"), s.keystorePrivateKeyPassword);
        }
    }
    // Set outside the SSL blocks because the host name check also matters when neither a
    // truststore nor a keystore is given.
    config.verifyHostname = s.validateSslEndpointHostname;
    return config;
}

// Configuration and client are complete before configure stores anything, so a throw on the way
// leaves the earlier state as it was. The final false makes canDeserialize accept every topic
// without asking the registry.
void SchemaRegistrySerde::autoConfigure(
    const SerdeClusterSettings& cluster, const SerdeKafkaSettings& kafka, const SerdeProxySettings& proxy)
{
    const SchemaRegistryClientConfig config = clientConfig(cluster, kafka, proxy);
    if (!m_restClientFactory)
        throw ValidationException(QStringLiteral("No Schema Registry client is available"));
    auto client = std::make_shared<const SchemaRegistryClient>(m_restClientFactory(config));
    configure(config.urls, std::move(client), QStringLiteral("%1-key"), QStringLiteral("%1-value"), false);
}

// Replaces the registry state field by field without a lock, so it must not run while another
// thread uses this serde.
void SchemaRegistrySerde::configure(QStringList urls, std::shared_ptr<const SchemaRegistryClient> client,
    QString keyTemplate, QString valueTemplate, bool checkSchemaExistenceForDeserialize)
{
    m_schemaRegistryUrls = std::move(urls);
    m_schemaRegistryClient = std::move(client);
    m_keySchemaNameTemplate = std::move(keyTemplate);
    m_valueSchemaNameTemplate = std::move(valueTemplate);
    // Must follow the assignment of the client and use the member: the parameter has been moved
    // from and is null by now. Formatters and lookups thus share one client.
    m_schemaRegistryFormatters = MessageFormatter::createMap(m_schemaRegistryClient);
    m_checkSchemaExistenceForDeserialize = checkSchemaExistenceForDeserialize;
}

// With the templates from autoConfigure, topic "orders" gives "orders-key" or "orders-value".
QString SchemaRegistrySerde::schemaSubject(const QString& topic, Target target) const
{
    // The topic is an argument of the template, never part of it.
    return (target == Target::KEY ? m_keySchemaNameTemplate : m_valueSchemaNameTemplate).arg(topic);
}

std::optional<SchemaMetadata> SchemaRegistrySerde::getSchemaBySubject(const QString& subject) const
{
    return wrapWith404Handler([&] { return m_schemaRegistryClient->getLatestSchemaMetadata(subject); });
}

std::shared_ptr<const ParsedSchema> SchemaRegistrySerde::getSchemaById(std::int32_t id) const
{
    // The optional gives the wrapper the form it expects. A null pointer from the client counts as
    // a value there and comes out as null, just as a 404 does, so callers need one test for both.
    const auto found = wrapWith404Handler([&] { return std::optional(m_schemaRegistryClient->getSchemaById(id)); });
    return found ? *found : nullptr;
}

// Without the existence check, a topic whose records do not fit is noticed only when the
// deserializer runs on one of them.
bool SchemaRegistrySerde::canDeserialize(const QString& topic, Target target)
{
    if (!m_checkSchemaExistenceForDeserialize)
        return true;
    return getSchemaBySubject(schemaSubject(topic, target)).has_value();
}

// Encoding needs a schema up front, so this asks for the subject whatever the existence flag says.
// A registry error other than 404 throws instead of giving false.
bool SchemaRegistrySerde::canSerialize(const QString& topic, Target target)
{
    return getSchemaBySubject(schemaSubject(topic, target)).has_value();
}

// The shortest accepted input is the bare five-byte prefix with no payload behind it.
std::int32_t SchemaRegistrySerde::extractSchemaIdFromMsg(const QByteArray& data)
{
    if (data.size() >= SR_PAYLOAD_PREFIX_LENGTH && data[0] == SR_PAYLOAD_MAGIC_BYTE) {
        // Each step moves the earlier bytes up by eight bits: after the magic byte, 0, 0, 1, 2
        // give 1 and then 1 * 256 + 2 = 258. The cast to uint8_t keeps a byte such as 0x80 from
        // being sign-extended over the higher bits.
        std::uint32_t id = 0;
        for (int i = 1; i < 5; ++i)
            id = (id << 8) | std::uint8_t(data[i]);
        return std::int32_t(id);
    }
    throw ValidationException(QStringLiteral(
        "Data doesn't contain magic byte and schema id prefix, so it can't be deserialized with %1 serde")
                                  .arg(name()));
}

// No schema is fetched here: each record names its own, so one topic may mix schemas. The returned
// function keeps a pointer to this serde, which must outlive it, and reads the client and the
// formatters when it is called.
api::Serde::Deserializer SchemaRegistrySerde::deserializer(const QString& topic, Target target)
{
    const bool isKey = target == Target::KEY;
    return [this, topic, isKey](const api::RecordHeaders&, const QByteArray& data) {
        const std::int32_t id = extractSchemaIdFromMsg(data);
        const auto schema = getSchemaById(id);
        if (!schema)
            throw ValidationException(QStringLiteral("Schema for id '%1' not found ").arg(id));
        // The schema found here is the formatter's writer schema: it is not looked up again.
        QByteArray text = m_schemaRegistryFormatters.value(schema->type)->format(*schema, topic, isKey, data);
        // Records of one schema share one map of facts.
        thread_local std::pair<std::int32_t, SchemaType> factsOf { 0, SchemaType::AVRO };
        thread_local QVariantMap facts;
        // The empty test covers the first use in a thread: factsOf starts as id 0 with AVRO, which
        // a real schema could match before the map is filled. The map is shared by all serdes of
        // the thread, which works because it holds nothing but id and type.
        if (facts.isEmpty() || factsOf != std::pair(id, schema->type)) {
            facts = { { QStringLiteral("schemaId"), id },
                { QStringLiteral("type"), pt::sr::model::getValue(schema->type) } };
            factsOf = { id, schema->type };
        }
        return api::DeserializeResult::fromUtf8(std::move(text), api::DeserializeResult::Type::JSON, facts);
    };
}

std::optional<QString> SchemaRegistrySerde::getDescription()
{
    return std::nullopt;
}

// The id takes the place of the last path segment, as relative URLs resolve: with id 7, both /a/b
// and /a/ give /a/7.
QString SchemaRegistrySerde::schemaBase(const QString& firstUrl, std::int32_t id)
{
    QUrl base(firstUrl);
    if (!base.isValid())
        throw std::invalid_argument("Invalid Schema Registry URL: " + firstUrl.toStdString());
    // An empty path becomes the root, so id 7 gives /7.
    if (base.path().isEmpty())
        base.setPath(QStringLiteral("/"));
    return base.resolved(QUrl(QString::number(id))).toString();
}

// The type named in the metadata selects which part of the parsed schema is read, so the two must
// agree.
std::optional<QString> SchemaRegistrySerde::convertSchema(
    const SchemaMetadata& metadata, const ParsedSchema& parsed) const
{
    const std::optional<SchemaType> type = schemaTypeFromString(metadata.schemaType);
    if (!type)
        throw std::logic_error(
            "Unknown schema type: " + metadata.schemaType.value_or(QStringLiteral("null")).toStdString());
    switch (*type) {
    case SchemaType::JSON:
        // A JSON Schema already has the wanted form, so it is parsed and written out again without
        // a base URL.
        return util::JsonNode::parse(parsed.schemaText.toStdString(), true).toQString();
    case SchemaType::AVRO: {
        // The first URL alone goes into the base, however many are configured, so the description
        // does not depend on which server answered.
        const QString base = schemaBase(m_schemaRegistryUrls.value(0), metadata.id);
        return jsonschema::AvroJsonSchemaConverter().convert(base, *parsed.avro->root()).toJson();
    }
    case SchemaType::PROTOBUF: {
        const QString base = schemaBase(m_schemaRegistryUrls.value(0), metadata.id);
        // A definition can hold several messages; the first one is described.
        return jsonschema::ProtobufSchemaConverter().convert(base, parsed.protobuf->firstMessage()).toJson();
    }
    }
    return std::nullopt;
}

// Takes two lookups: the subject for its latest id, then the id for the schema. If either finds
// nothing the answer is nullopt, whereas serializer throws in the same cases.
std::optional<api::SchemaDescription> SchemaRegistrySerde::getSchema(const QString& topic, Target target)
{
    const QString subject = schemaSubject(topic, target);
    const std::optional<SchemaMetadata> metadata = getSchemaBySubject(subject);
    if (!metadata)
        return std::nullopt;
    const auto parsed = getSchemaById(metadata->id);
    if (!parsed)
        return std::nullopt;
    const std::optional<QString> text = convertSchema(*metadata, *parsed);
    if (!text)
        return std::nullopt;
    return api::SchemaDescription { *text,
        { { QStringLiteral("subject"), subject }, { QStringLiteral("schemaId"), metadata->id },
            { QStringLiteral("latestVersion"), metadata->version },
            { QStringLiteral("type"), metadata->schemaType.value_or(QString()) } } };
}

// The lookups happen once, here. The returned function keeps that schema and id, so it goes on
// using them after a newer version is registered, until another serializer is requested. It shares
// ownership of the schema and does not refer to this serde, so it may outlive it.
api::Serde::Serializer SchemaRegistrySerde::serializer(const QString& topic, Target target)
{
    const QString subject = schemaSubject(topic, target);
    const std::optional<SchemaMetadata> metadata = getSchemaBySubject(subject);
    if (!metadata)
        throw ValidationException(QStringLiteral("No schema for subject '%1' found").arg(subject));
    const auto schema = getSchemaById(metadata->id);
    // A subject without a schema is an ordinary user error and gave a ValidationException above.
    // An id that the registry has just named but does not find is an inconsistency, hence the
    // logic_error.
    if (!schema)
        throw std::logic_error(
            "Schema with id " + std::to_string(metadata->id) + " of subject '" + subject.toStdString() + "' not found");
    const std::optional<SchemaType> type = schemaTypeFromString(metadata->schemaType);
    if (!type)
        throw std::logic_error(
            "Unknown schema type: " + metadata->schemaType.value_or(QStringLiteral("null")).toStdString());
    const std::int32_t id = metadata->id;
    switch (*type) {
    case SchemaType::AVRO:
        return [schema, id](const QString& input) { return Serialize::serializeAvro(*schema, id, input); };
    case SchemaType::JSON:
        return [schema, id](const QString& input) { return Serialize::serializeJson(*schema, id, input); };
    case SchemaType::PROTOBUF:
        return [schema, id](const QString& input) { return Serialize::serializeProto(*schema, id, input); };
    }
    throw std::logic_error("Unknown schema type");
}

} // namespace orvanta::pt::serdes::builtin::sr
