/*
 * Keeps one serde set for a cluster under its id-name and answers serde questions from it. A set
 * enters through add, which reads the current Kafka and proxy settings and hands them with the
 * cluster's own settings to the initializer; remove takes it out again. Listing, decoding and
 * encoding start in requireSerdes, so add has to come before them or they throw. The overloads
 * that take a ClusterContext reduce it to its id-name and forward to the QString ones. The shared
 * state is the hash of sets, guarded by a shared mutex that is held just for the hash access,
 * while building and closing sets happen outside it.
 */
#include "pt/service/DeserializationService.h"

#include "model/cluster/ClusterContext.h"
#include "model/exception/ValidationException.h"
#include "pt/serdes/SerdeSettingsMapping.h"
#include "pt/serdes/builtin/StringSerde.h"

namespace orvanta::pt::service {

using serdes::api::Serde;

// No settings are read here: the two sources are stored and first called in add. An empty source
// is accepted and stands for default settings.
DeserializationService::DeserializationService(KafkaSettingsSource kafkaSettings, ProxySettingsSource proxySettings,
    serdes::SchemaErrorReporter schemaErrorReporter,
    serdes::builtin::sr::RegistryRestClientFactory registryClientFactory)
    : m_serdesInitializer(std::move(schemaErrorReporter), std::move(registryClientFactory))
    , m_kafkaSettings(std::move(kafkaSettings))
    , m_proxySettings(std::move(proxySettings))
{ }

// Wraps the two pointers in sources and delegates. The lambdas capture the pointer and not the
// values, so a preference changed between two adds shows up in the second one. A null pointer
// gives default-constructed settings.
DeserializationService::DeserializationService(const orvanta::preferences::KafkaPreferences* kafkaPreferences,
    const orvanta::common::preferences::ProxyPreferences* proxyPreferences,
    serdes::SchemaErrorReporter schemaErrorReporter,
    serdes::builtin::sr::RegistryRestClientFactory registryClientFactory)
    : DeserializationService(
        [kafkaPreferences] {
            return kafkaPreferences ? serdes::serdeKafkaSettings(*kafkaPreferences) : serdes::SerdeKafkaSettings {};
        },
        [proxyPreferences] {
            return proxyPreferences ? serdes::serdeProxySettings(*proxyPreferences) : serdes::SerdeProxySettings {};
        },
        std::move(schemaErrorReporter), std::move(registryClientFactory))
{ }

// The one context overload that needs more than the id-name: the cluster's properties are turned
// into serde settings before forwarding.
void DeserializationService::add(const orvanta::model::cluster::ClusterContext& context)
{
    add(context.getIdName(), serdes::serdeClusterSettings(context.getClusterProperties()));
}

void DeserializationService::remove(const orvanta::model::cluster::ClusterContext& context)
{
    remove(context.getIdName());
}

QList<model::SerdeDescriptionDTO> DeserializationService::getSerdesForDeserialize(
    const orvanta::model::cluster::ClusterContext& context, const QString& topic, Serde::Target target) const
{
    return getSerdesForDeserialize(context.getIdName(), topic, target);
}

QList<model::SerdeDescriptionDTO> DeserializationService::getSerdesForSerialize(
    const orvanta::model::cluster::ClusterContext& context, const QString& topic, Serde::Target target) const
{
    return getSerdesForSerialize(context.getIdName(), topic, target);
}

serdes::ConsumerRecordDeserializer DeserializationService::deserializerFor(
    const orvanta::model::cluster::ClusterContext& context, const QString& topic,
    const std::optional<QString>& keySerde, const std::optional<QString>& valueSerde) const
{
    return deserializerFor(context.getIdName(), topic, keySerde, valueSerde);
}

serdes::ProducerRecordCreator DeserializationService::producerRecordCreator(
    const orvanta::model::cluster::ClusterContext& context, const QString& topic,
    const std::optional<QString>& keySerde, const std::optional<QString>& valueSerde) const
{
    return producerRecordCreator(context.getIdName(), topic, keySerde, valueSerde);
}

std::shared_ptr<const serdes::ClusterSerdes> DeserializationService::getSerdesFor(
    const orvanta::model::cluster::ClusterContext& context) const
{
    return getSerdesFor(context.getIdName());
}

// The new set is built before the lock is taken, so readers of other clusters are not held up by
// it. If building throws, the hash is untouched and the older set stays in use.
void DeserializationService::add(const QString& clusterIdName, const serdes::SerdeClusterSettings& cluster)
{
    // Calling an empty std::function would throw std::bad_function_call, hence the check before
    // each call.
    const serdes::SerdeKafkaSettings kafka = m_kafkaSettings ? m_kafkaSettings() : serdes::SerdeKafkaSettings {};
    const serdes::SerdeProxySettings proxy = m_proxySettings ? m_proxySettings() : serdes::SerdeProxySettings {};
    auto set = std::make_shared<const serdes::ClusterSerdes>(m_serdesInitializer.init(cluster, kafka, proxy));
    std::shared_ptr<const serdes::ClusterSerdes> replaced;
    {
        // Looking up the old set and inserting the new one share one exclusive lock. With two adds
        // for the same cluster at once, the later insert therefore sees the earlier set and closes
        // it, so no set drops out of the hash unclosed. For a new id-name value() yields a null
        // pointer.
        std::unique_lock lock(m_mutex);
        replaced = m_clusterSerdes.value(clusterIdName);
        m_clusterSerdes.insert(clusterIdName, set);
    }
    // A replaced set is closed too, so its registry connections do not linger.
    if (replaced)
        replaced->close();
}

void DeserializationService::remove(const QString& clusterIdName)
{
    std::shared_ptr<const serdes::ClusterSerdes> removed;
    {
        std::unique_lock lock(m_mutex);
        // take() removes the entry and hands over its pointer in one step, or gives null for an
        // unknown id-name. Once the lock is released new lookups no longer find the set, and only
        // then is it closed.
        removed = m_clusterSerdes.take(clusterIdName);
    }
    if (removed)
        removed->close();
}

// Gives null for an unknown cluster. The returned pointer shares ownership, so the object outlives
// a later remove or replacement, although it has been closed by then.
std::shared_ptr<const serdes::ClusterSerdes> DeserializationService::getSerdesFor(const QString& clusterIdName) const
{
    std::shared_lock lock(m_mutex);
    return m_clusterSerdes.value(clusterIdName);
}

// The throwing form of getSerdesFor: callers can use the result without a null check, and the
// message tells the user to connect the cluster first.
std::shared_ptr<const serdes::ClusterSerdes> DeserializationService::requireSerdes(const QString& clusterIdName) const
{
    auto set = getSerdesFor(clusterIdName);
    if (!set)
        throw exception::ValidationException(
            QStringLiteral("Serdes for cluster '%1' are not initialized; connect the cluster first")
                .arg(clusterIdName));
    return set;
}

void DeserializationService::close()
{
    QList<std::shared_ptr<const serdes::ClusterSerdes>> sets;
    {
        std::shared_lock lock(m_mutex);
        // Copies the pointers so that the sets are closed without holding the lock. A set added
        // after this copy is not part of the loop below.
        sets = m_clusterSerdes.values();
    }
    for (const auto& set : sets)
        set->close();
}

// The suggested serde comes first and is marked preferred; the others that can decode follow in
// the order of the set. With serdes A, B and C, B suggested and C unable to decode, the list is B
// (preferred), A.
QList<model::SerdeDescriptionDTO> DeserializationService::getSerdesForDeserialize(
    const QString& clusterIdName, const QString& topic, Serde::Target target) const
{
    const auto set = requireSerdes(clusterIdName);
    const serdes::SerdeInstancePtr preferred = set->suggestSerdeForDeserialize(topic, target);
    QList<model::SerdeDescriptionDTO> list;
    if (preferred)
        list.append(toDto(*preferred, topic, target, true));
    for (const serdes::SerdeInstancePtr& instance : set->all()) {
        // The suggestion is already at the head of the list. It is recognised by name, so names
        // have to be unique within a set: a second serde with the same name would be left out
        // here.
        if (preferred && instance->name() == preferred->name())
            continue;
        if (!instance->canDeserialize(topic, target))
            continue;
        list.append(toDto(*instance, topic, target, false));
    }
    return list;
}

QList<model::SerdeDescriptionDTO> DeserializationService::getSerdesForSerialize(
    const QString& clusterIdName, const QString& topic, Serde::Target target) const
{
    const auto set = requireSerdes(clusterIdName);
    // Starts from the same suggestion as decoding, so both lists prefer the same serde whenever it
    // can also encode.
    serdes::SerdeInstancePtr preferred = set->suggestSerdeForDeserialize(topic, target);
    // A suggestion that can only decode gives way to the string serde. If A is suggested but
    // cannot encode, the string serde leads the list and A is dropped by the canSerialize check in
    // the loop. Should the set hold no string serde, preferred becomes null and no entry is
    // marked.
    if (preferred && !preferred->canSerialize(topic, target))
        preferred = set->serdeForName(serdes::builtin::StringSerde::name());
    QList<model::SerdeDescriptionDTO> list;
    if (preferred)
        list.append(toDto(*preferred, topic, target, true));
    for (const serdes::SerdeInstancePtr& instance : set->all()) {
        if (preferred && instance->name() == preferred->name())
            continue;
        if (!instance->canSerialize(topic, target))
            continue;
        list.append(toDto(*instance, topic, target, false));
    }
    return list;
}

// Describes one serde for one topic and target, since the schema can differ between them. Without
// a schema the two schema fields keep the defaults of the DTO.
model::SerdeDescriptionDTO DeserializationService::toDto(
    const serdes::SerdeInstance& instance, const QString& topic, Serde::Target target, bool preferred)
{
    const std::optional<serdes::api::SchemaDescription> schema = instance.getSchema(topic, target);
    model::SerdeDescriptionDTO dto;
    dto.setName(instance.name());
    dto.setDescription(instance.description());
    dto.setPreferred(preferred);
    if (schema) {
        dto.setSchema(schema->schema);
        dto.setAdditionalProperties(schema->additionalProperties);
    }
    return dto;
}

// Without a name the choice is left to the set's suggestion. A given name is binding: an unknown
// serde, or one that cannot decode this topic's key or value, is an error and is not replaced by
// the suggestion.
serdes::SerdeInstancePtr DeserializationService::getSerdeForDeserialize(const serdes::ClusterSerdes& set,
    const QString& topic, Serde::Target target, const std::optional<QString>& name) const
{
    if (!name)
        return set.suggestSerdeForDeserialize(topic, target);
    serdes::SerdeInstancePtr instance = set.serdeForName(*name);
    if (!instance)
        throw exception::ValidationException(QStringLiteral("Serde '%1' not found").arg(*name));
    if (!instance->canDeserialize(topic, target))
        throw exception::ValidationException(QStringLiteral("Serde '%1' can't be applied to '%2' topic %3")
                                                 .arg(*name, topic, Serde::targetName(target)));
    return instance;
}

// Key and value serdes are chosen independently, so one may be named while the other is suggested.
// The topic is bound into the deserializers here, which ties the resulting decoder to that topic.
serdes::ConsumerRecordDeserializer DeserializationService::deserializerFor(const QString& clusterIdName,
    const QString& topic, const std::optional<QString>& keySerde, const std::optional<QString>& valueSerde) const
{
    const auto set = requireSerdes(clusterIdName);
    const serdes::SerdeInstancePtr key = getSerdeForDeserialize(*set, topic, Serde::Target::KEY, keySerde);
    const serdes::SerdeInstancePtr value = getSerdeForDeserialize(*set, topic, Serde::Target::VALUE, valueSerde);
    const serdes::SerdeInstancePtr& fallback = set->fallbackSerde();
    auto keyDeserializer = key->deserializer(topic, Serde::Target::KEY);
    auto valueDeserializer = value->deserializer(topic, Serde::Target::VALUE);
    auto fallbackKey = fallback->deserializer(topic, Serde::Target::KEY);
    auto fallbackValue = fallback->deserializer(topic, Serde::Target::VALUE);
    // The decoder keeps the set alive for as long as it is used.
    const auto keepAlive = [set](Serde::Deserializer inner) -> Serde::Deserializer {
        return [set, inner = std::move(inner)](
                   const serdes::api::RecordHeaders& headers, const QByteArray& data) { return inner(headers, data); };
    };
    return serdes::ConsumerRecordDeserializer(key->name(), keepAlive(std::move(keyDeserializer)), value->name(),
        keepAlive(std::move(valueDeserializer)), fallback->name(), std::move(fallbackKey), std::move(fallbackValue));
}

// Unlike decoding, encoding has no suggestion to fall back on: a missing name is an error too and
// is reported as "Serde null not found".
Serde::Serializer DeserializationService::getSerializer(const serdes::ClusterSerdes& set, const QString& topic,
    Serde::Target target, const std::optional<QString>& name) const
{
    serdes::SerdeInstancePtr instance = name ? set.serdeForName(*name) : nullptr;
    if (!instance)
        throw exception::ValidationException(
            QStringLiteral("Serde %1 not found").arg(name.value_or(QStringLiteral("null"))));
    // A non-null instance implies that name holds a value, which is why *name can be read in the
    // message.
    if (!instance->canSerialize(topic, target))
        throw exception::ValidationException(
            QStringLiteral("Serde %1 can't be applied for '%2' topic's %3 serialization")
                .arg(*name, topic, Serde::targetName(target)));
    return instance->serializer(topic, target);
}

serdes::ProducerRecordCreator DeserializationService::producerRecordCreator(const QString& clusterIdName,
    const QString& topic, const std::optional<QString>& keySerde, const std::optional<QString>& valueSerde) const
{
    const auto set = requireSerdes(clusterIdName);
    // The key is resolved before the value, so when both names are wrong the exception is about
    // the key.
    Serde::Serializer key = getSerializer(*set, topic, Serde::Target::KEY, keySerde);
    Serde::Serializer value = getSerializer(*set, topic, Serde::Target::VALUE, valueSerde);
    return serdes::ProducerRecordCreator(std::move(key), std::move(value));
}

} // namespace orvanta::pt::service
