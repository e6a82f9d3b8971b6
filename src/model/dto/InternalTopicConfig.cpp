/*
 * Converts a topic's configuration entry, working out the value that would apply without the
 * topic's own setting, and writes it as text with sensitive values masked.
 */
#include "model/dto/InternalTopicConfig.h"

namespace orvanta::pt::model {

using Source = kafka::ConfigEntry::ConfigSource;

InternalTopicConfig InternalTopicConfig::from(const kafka::ConfigEntry& entry)
{
    std::optional<QString> defaultValue;
    if (entry.source == Source::DEFAULT_CONFIG) {
        defaultValue = entry.value;
    } else {
        // The first synonym from another source wins, so the order of the list matters. With 1000
        // set on the topic, then 2000 from the broker and 3000 as built-in default, the result is
        // 2000. If all synonyms are topic settings, or there are none, the default stays absent.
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

QString InternalTopicConfig::toString() const
{
    // Shared by value and defaultValue, since the default of a sensitive entry must be masked as
    // well; an absent value is still written as absent.
    const auto secret = [this](const std::optional<QString>& value) {
        return m_isSensitive && value ? QStringLiteral("[hidden]") : orvanta::model::support::toText(value);
    };
    return orvanta::model::support::ValueTextWriter(
        QStringLiteral("InternalTopicConfig"), QLatin1Char('('), QLatin1Char(')'))
        .field("name", m_name)
        .appendRaw("value", secret(m_value))
        .appendRaw("defaultValue", secret(m_defaultValue))
        .field("source", m_source)
        .field("isSensitive", m_isSensitive)
        .field("isReadOnly", m_isReadOnly)
        .appendRaw("synonyms", kafka::synonymsText(m_synonyms, m_isSensitive))
        .field("doc", m_doc)
        .result();
}

} // namespace orvanta::pt::model
