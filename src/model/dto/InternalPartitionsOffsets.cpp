/*
 * Copies an ordered map of partition offsets into a hash table and answers lookups by topic and
 * partition.
 */
#include "model/dto/InternalPartitionsOffsets.h"

namespace orvanta::pt::model {

InternalPartitionsOffsets::InternalPartitionsOffsets(const QMap<kafka::TopicPartition, Offsets>& offsets)
{
    for (auto it = offsets.cbegin(); it != offsets.cend(); ++it)
        m_table.insert(it.key(), it.value());
}

std::optional<InternalPartitionsOffsets::Offsets> InternalPartitionsOffsets::get(
    const QString& topic, int partition) const
{
    const auto it = m_table.constFind(kafka::TopicPartition { topic, partition });
    // An unknown partition gives an empty optional; Offsets declares no default constructor, so
    // there is no neutral value to return instead.
    if (it == m_table.cend())
        return std::nullopt;
    return it.value();
}

} // namespace orvanta::pt::model
