#pragma once

#include "kafka/model/ConfigEntry.h"
#include "model/kafka/KafkaValueSupport.h"
#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::model {

// One configuration entry of a broker.
class InternalBrokerConfig
{
#define INTERNAL_BROKER_CONFIG_FIELDS(F)                                                                               \
    F(name, Name, QString)                                                                                             \
    F(value, Value, std::optional<QString>)                                                                            \
    F(source, Source, kafka::ConfigEntry::ConfigSource)                                                                \
    F(isSensitive, IsSensitive, bool)                                                                                  \
    F(isReadOnly, IsReadOnly, bool)                                                                                    \
    F(synonyms, Synonyms, QList<kafka::ConfigEntry::ConfigSynonym>)
    ORVANTA_BUILT_VALUE_OWN_TEXT(InternalBrokerConfig, "InternalBrokerConfig", INTERNAL_BROKER_CONFIG_FIELDS)
#undef INTERNAL_BROKER_CONFIG_FIELDS

public:
    // Its text form (declared by the shape macro) writes the values of a
    // sensitive entry as "[hidden]".
    bool isSensitive() const
    {
        return m_isSensitive;
    }
    bool isReadOnly() const
    {
        return m_isReadOnly;
    }

    // Copies name, value, source, the two flags and the synonyms.
    static InternalBrokerConfig from(const kafka::ConfigEntry& entry)
    {
        return builder()
            .name(entry.name)
            .value(entry.value)
            .source(entry.source)
            .isSensitive(entry.isSensitive)
            .isReadOnly(entry.isReadOnly)
            .synonyms(entry.synonyms)
            .build();
    }
};

} // namespace orvanta::pt::model
