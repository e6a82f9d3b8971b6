/*
 * Builds a topic row by adding up the lags of its partition entries, and gives each row made from
 * a topic a serial key that serves as its identity.
 */
#include "gui/panels/consumers/ConsumerTopicRowModel.h"

#include <atomic>

namespace orvanta::gui::panels::consumers {

namespace {

// Counts up from "1" over the whole process; the atomic counter keeps keys distinct across
// threads. A copied row keeps its key and so equals its source.
QString nextKey()
{
    static std::atomic<quint64> serial { 0 };
    return QString::number(++serial);
}

} // namespace

ConsumerTopicRowModel::ConsumerTopicRowModel(QString topic)
    : m_topic(std::move(topic))
    , m_key(nextKey())
{ }

void ConsumerTopicRowModel::addPartition(const pt::model::ConsumerGroupTopicPartitionDTO& partition)
{
    // Lags of 5, none and 3 add up to 8; the entry without a lag is still listed.
    if (const auto lag = partition.getConsumerLag())
        m_consumerLag = m_consumerLag ? *m_consumerLag + *lag : *lag;
    m_partitions.append(partition);
}

} // namespace orvanta::gui::panels::consumers
