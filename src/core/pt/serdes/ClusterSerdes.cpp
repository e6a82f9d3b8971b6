/*
 * Chooses the serde for a topic's keys or values from a fixed set of shared instances. Selection
 * goes through topic patterns in registration order, then the default for the target, and for
 * deserialization finally the registered string serde. The separate fallback instance takes no
 * part in that choice.
 */
#include "pt/serdes/ClusterSerdes.h"

#include "pt/serdes/builtin/StringSerde.h"

namespace orvanta::pt::serdes {

ClusterSerdes::ClusterSerdes(QList<SerdeInstancePtr> serdes, SerdeInstancePtr defaultKeySerde,
    SerdeInstancePtr defaultValueSerde, SerdeInstancePtr fallbackSerde)
    : m_serdes(std::move(serdes))
    , m_defaultKeySerde(std::move(defaultKeySerde))
    , m_defaultValueSerde(std::move(defaultValueSerde))
    , m_fallbackSerde(std::move(fallbackSerde))
{ }

SerdeInstancePtr ClusterSerdes::serdeForName(const QString& name) const
{
    for (const SerdeInstancePtr& instance : m_serdes)
        if (instance->name() == name)
            return instance;
    // Null tells the caller that no registered name matches; the comparison is case-sensitive.
    return nullptr;
}

SerdeInstancePtr ClusterSerdes::findSerdeByPatternsOrDefault(
    const QString& topic, api::Serde::Target target, const std::function<bool(const SerdeInstance&)>& test) const
{
    for (const SerdeInstancePtr& instance : m_serdes) {
        const auto& pattern
            = target == api::Serde::Target::KEY ? instance->topicKeyPattern() : instance->topicValuePattern();
        if (!pattern)
            continue;
        // A pattern match alone is not enough: if the test refuses the instance, the search moves
        // on to later ones. The test is not run for instances whose pattern misses.
        if (pattern->match(topic).hasMatch() && test(*instance))
            return instance;
    }
    const SerdeInstancePtr& fallbackDefault
        = target == api::Serde::Target::KEY ? m_defaultKeySerde : m_defaultValueSerde;
    if (fallbackDefault && test(*fallbackDefault))
        return fallbackDefault;
    return nullptr;
}

SerdeInstancePtr ClusterSerdes::suggestSerdeForDeserialize(const QString& topic, api::Serde::Target target) const
{
    SerdeInstancePtr found = findSerdeByPatternsOrDefault(
        topic, target, [&](const SerdeInstance& instance) { return instance.canDeserialize(topic, target); });
    if (found)
        return found;
    // Still null when no string serde is registered.
    return serdeForName(builtin::StringSerde::name());
}

void ClusterSerdes::close() const
{
    for (const SerdeInstancePtr& instance : m_serdes)
        instance->close();
}

} // namespace orvanta::pt::serdes
