#include "pt/serdes/SerdesInitializer.h"

#include "common/logging/Logger.h"
#include "model/exception/ValidationException.h"
#include "pt/serdes/builtin/ConsumerOffsetsSerde.h"
#include "pt/serdes/builtin/Int32Serde.h"
#include "pt/serdes/builtin/Int64Serde.h"
#include "pt/serdes/builtin/StringSerde.h"
#include "pt/serdes/builtin/UInt32Serde.h"
#include "pt/serdes/builtin/UInt64Serde.h"
#include "pt/serdes/builtin/sr/SchemaRegistrySerde.h"

namespace orvanta::pt::serdes {

namespace {

const QString kConsumerOffsets = QStringLiteral("__consumer_offsets");
const QString kFallback = QStringLiteral("Fallback");

template <typename T> SerdesInitializer::BuiltInEntry entry(const char* typeName)
{
    return { T::name(), QString::fromLatin1(typeName), [] { return std::make_shared<T>(); } };
}

} // namespace

SerdesInitializer::SerdesInitializer(
    SchemaErrorReporter schemaErrorReporter, builtin::sr::RegistryRestClientFactory registryClientFactory)
    : m_builtInSerdeClasses({
        entry<builtin::StringSerde>("StringSerde"),
        { builtin::sr::SchemaRegistrySerde::name(), QStringLiteral("SchemaRegistrySerde"),
            [registryClientFactory] {
                return std::make_shared<builtin::sr::SchemaRegistrySerde>(registryClientFactory);
            } },
        entry<builtin::Int32Serde>("Int32Serde"),
        entry<builtin::Int64Serde>("Int64Serde"),
        entry<builtin::UInt32Serde>("UInt32Serde"),
        entry<builtin::UInt64Serde>("UInt64Serde"),
    })
    , m_schemaErrorReporter(std::move(schemaErrorReporter))
{ }

ClusterSerdes SerdesInitializer::init(
    const SerdeClusterSettings& cluster, const SerdeKafkaSettings& kafka, const SerdeProxySettings& proxy) const
{
    common::logging::logger("SerdesInitializer")->info("Configuring serdes for cluster {}", cluster.name);
    QList<SerdeInstancePtr> serdes;
    for (const BuiltInEntry& builtIn : m_builtInSerdeClasses) {
        std::shared_ptr<BuiltInSerde> serde = builtIn.create();
        if (!autoConfigureSerde(*serde, cluster, kafka, proxy))
            continue;
        serdes.append(std::make_shared<SerdeInstance>(
            builtIn.name, serde, builtIn.typeName, std::nullopt, std::nullopt, m_schemaErrorReporter));
    }
    registerConsumerOffsetsSerde(serdes);

    const auto byName = [&](const QString& name) -> SerdeInstancePtr {
        for (const SerdeInstancePtr& instance : serdes)
            if (instance->name() == name)
                return instance;
        return nullptr;
    };

    SerdeInstancePtr defaultKey;
    if (cluster.defaultKeySerde) {
        defaultKey = byName(*cluster.defaultKeySerde);
        if (!defaultKey)
            throw exception::ValidationException(QStringLiteral("Default key serde not found"));
    }
    SerdeInstancePtr defaultValue;
    if (cluster.defaultValueSerde) {
        defaultValue = byName(*cluster.defaultValueSerde);
        if (!defaultValue)
            throw exception::ValidationException(QStringLiteral("Default value serde not found"));
    } else {
        defaultValue = byName(builtin::sr::SchemaRegistrySerde::name());
    }

    auto fallback = std::make_shared<SerdeInstance>(kFallback, std::make_shared<builtin::StringSerde>(),
        QStringLiteral("StringSerde"), std::nullopt, std::nullopt, m_schemaErrorReporter);
    return ClusterSerdes(std::move(serdes), std::move(defaultKey), std::move(defaultValue), std::move(fallback));
}

bool SerdesInitializer::autoConfigureSerde(BuiltInSerde& serde, const SerdeClusterSettings& cluster,
    const SerdeKafkaSettings& kafka, const SerdeProxySettings& proxy) const
{
    if (!serde.canBeAutoConfigured(cluster, kafka))
        return false;
    serde.autoConfigure(cluster, kafka, proxy);
    return true;
}

void SerdesInitializer::registerConsumerOffsetsSerde(QList<SerdeInstancePtr>& serdes) const
{
    const QRegularExpression pattern(kConsumerOffsets);
    serdes.append(std::make_shared<SerdeInstance>(kConsumerOffsets, std::make_shared<builtin::ConsumerOffsetsSerde>(),
        QStringLiteral("ConsumerOffsetsSerde"), pattern, pattern, m_schemaErrorReporter));
}

} // namespace orvanta::pt::serdes
