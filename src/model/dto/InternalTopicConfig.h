#pragma once

#include "kafka/model/ConfigEntry.h"
#include "model/kafka/KafkaValueSupport.h"
#include "model/support/ModelShapes.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace orvanta::pt::model {

// One configuration entry of a topic, with the value it would have without
// the topic's own setting.
class InternalTopicConfig
{
#define INTERNAL_TOPIC_CONFIG_FIELDS(F)                                                                                \
    F(name, Name, QString)                                                                                             \
    F(value, Value, std::optional<QString>)                                                                            \
    F(defaultValue, DefaultValue, std::optional<QString>)                                                              \
    F(source, Source, kafka::ConfigEntry::ConfigSource)                                                                \
    F(isSensitive, IsSensitive, bool)                                                                                  \
    F(isReadOnly, IsReadOnly, bool)                                                                                    \
    F(synonyms, Synonyms, QList<kafka::ConfigEntry::ConfigSynonym>)                                                    \
    F(doc, Doc, std::optional<QString>)
    ORVANTA_BUILT_VALUE_OWN_TEXT(InternalTopicConfig, "InternalTopicConfig", INTERNAL_TOPIC_CONFIG_FIELDS)
#undef INTERNAL_TOPIC_CONFIG_FIELDS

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

    // Copies the entry; the default value is the entry's own value for a
    // built-in default, else that of the first synonym not set on the topic.
    static InternalTopicConfig from(const kafka::ConfigEntry& entry);
};

} // namespace orvanta::pt::model
