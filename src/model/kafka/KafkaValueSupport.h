/*
 * Free functions that write config sources and synonyms as text and compute hashes for config
 * entries, synonyms, partitions and topic descriptions. The text functions build on each other:
 * synonymsText calls modelText for each synonym, which calls enumText for the source. Masking
 * happens only in synonymsText, while modelText writes the value it is given. Each hash feeds
 * chosen fields to a HashBuilder and XORs the seed into the result.
 */
#pragma once

#include "kafka/model/ConfigEntry.h"
#include "kafka/model/TopicDescription.h"
#include "kafka/model/TopicPartitionInfo.h"
#include "model/support/TextForm.h"

// Text forms and hashes of the Kafka client value types where the types
// themselves have none, so that the model types holding them get theirs.
namespace orvanta::pt::model::kafka {

inline QString enumText(ConfigEntry::ConfigSource source)
{
    return ConfigEntry::sourceName(source);
}

inline QString modelText(const ConfigEntry::ConfigSynonym& synonym)
{
    return orvanta::model::support::ValueTextWriter(QStringLiteral("ConfigSynonym"), QLatin1Char('('), QLatin1Char(')'))
        .field("name", synonym.name)
        .field("value", synonym.value)
        .appendRaw("source", enumText(synonym.source))
        .result();
}

// "[a, b]" of the synonyms' text forms; a sensitive entry's present values show "[hidden]".
inline QString synonymsText(const QList<ConfigEntry::ConfigSynonym>& synonyms, bool isSensitive)
{
    QString text = QStringLiteral("[");
    for (qsizetype i = 0; i < synonyms.size(); ++i) {
        if (i > 0)
            text += QStringLiteral(", ");
        // Works on a copy, so masking changes the text and leaves the caller's synonym with its
        // real value.
        ConfigEntry::ConfigSynonym shown = synonyms.at(i);
        // Only a present value is replaced. An absent one stays absent, so the output does not
        // suggest a hidden value where none is set.
        if (isSensitive && shown.value)
            shown.value = QStringLiteral("[hidden]");
        text += modelText(shown);
    }
    // An empty list skips the loop and gives "[]".
    text += QLatin1Char(']');
    return text;
}

inline size_t qHash(const ConfigEntry::ConfigSynonym& synonym, size_t seed = 0)
{
    return orvanta::model::support::HashBuilder().add(synonym.name).add(synonym.value).add(synonym.source).result()
        ^ seed;
}

// Equal entries must hash alike, so a field that equality ignores must not be added here.
inline size_t qHash(const ConfigEntry& entry, size_t seed = 0)
{
    return orvanta::model::support::HashBuilder()
               .add(entry.name)
               .add(entry.value)
               .add(entry.source)
               .add(entry.isSensitive)
               .add(entry.isReadOnly)
               .add(entry.synonyms)
               .add(entry.documentation)
               .result()
        ^ seed;
}

inline size_t qHash(const TopicPartitionInfo& info, size_t seed = 0)
{
    return orvanta::model::support::HashBuilder()
               .add(info.partition)
               .add(info.leader)
               .add(info.replicas)
               .add(info.isr)
               .result()
        ^ seed;
}

// Descriptions that differ only in fields not added here get the same hash for the same seed;
// telling them apart is left to equality.
inline size_t qHash(const TopicDescription& description, size_t seed = 0)
{
    return orvanta::model::support::HashBuilder()
               .add(description.name)
               .add(description.internal)
               .add(description.partitions)
               .result()
        ^ seed;
}

} // namespace orvanta::pt::model::kafka
