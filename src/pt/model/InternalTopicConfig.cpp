#include "pt/model/InternalTopicConfig.h"

namespace orvanta::pt::model {

using Source = kafka::ConfigEntry::ConfigSource;

InternalTopicConfig InternalTopicConfig::from(const kafka::ConfigEntry& entry)
{
    std::optional<QString> defaultValue;
    if (entry.source == Source::DEFAULT_CONFIG) {
        defaultValue = entry.value;
    } else {
        for (const auto& synonym : entry.synonyms) {
            if (synonym.source != Source::DYNAMIC_TOPIC_CONFIG) {
                defaultValue = synonym.value;
                break;
            }
        }
    }
    return builder()
        .name(entry.name)
        .value(entry.value)
        .defaultValue(defaultValue)
        .source(entry.source)
        .isSensitive(entry.isSensitive)
        .isReadOnly(entry.isReadOnly)
        .synonyms(entry.synonyms)
        .doc(entry.documentation)
        .build();
}

} // namespace orvanta::pt::model
