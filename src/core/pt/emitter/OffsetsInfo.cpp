/*
 * Looks up the first and end offsets of a set of partitions and sorts the partitions into those
 * with and without data. The constructors that take a consumer do both look-ups in build; the one
 * with known offsets goes straight to the sorting.
 */
#include "pt/emitter/OffsetsInfo.h"

#include "pt/emitter/EnhancedConsumer.h"

#include <future>

namespace orvanta::pt::emitter {

OffsetsInfo::OffsetsInfo(EnhancedConsumer& consumer, const QString& topic)
    : m_partitions(consumer.partitionsFor(topic))
{
    build(consumer);
}

OffsetsInfo::OffsetsInfo(EnhancedConsumer& consumer, const QList<TopicPartition>& partitions)
    : m_partitions(partitions)
{
    build(consumer);
}

QMap<TopicPartition, std::int64_t> OffsetsInfo::firstOffsetsForPolling(
    EnhancedConsumer& consumer, const QList<TopicPartition>& partitions)
{
    QMap<TopicPartition, std::int64_t> query;
    for (const TopicPartition& partition : partitions)
        query.insert(partition, 0);
    const auto answers = consumer.offsetsForTimes(query);
    QMap<TopicPartition, std::int64_t> first;
    // Compared with the query and not with the list, since duplicate partitions collapse in the
    // map. One missing answer discards them all: if partition 0 answers 5 and partition 1 nothing,
    // both offsets come from beginningOffsets.
    bool everyAnswered = answers.size() == query.size();
    for (auto it = answers.cbegin(); everyAnswered && it != answers.cend(); ++it) {
        if (!it.value())
            everyAnswered = false;
        else
            first.insert(it.key(), *it.value());
    }
    return everyAnswered ? first : consumer.beginningOffsets(partitions);
}

void OffsetsInfo::build(EnhancedConsumer& consumer)
{
    // The two look-ups are independent: the end offsets are asked for at the
    // same time. A failure of the first offsets is reported before one of the ends.
    std::future<QMap<TopicPartition, std::int64_t>> ends = std::async(
        std::launch::async, [&consumer, partitions = m_partitions] { return consumer.endOffsets(partitions); });
    // If this throws, the destructor of the future still waits for the other look-up, so that
    // thread does not outlive its reference to the consumer.
    m_beginOffsets = firstOffsetsForPolling(consumer, m_partitions);
    m_endOffsets = ends.get();
    classify();
}

OffsetsInfo::OffsetsInfo(QList<TopicPartition> partitions, QMap<TopicPartition, std::int64_t> beginOffsets,
    QMap<TopicPartition, std::int64_t> endOffsets)
    : m_partitions(std::move(partitions))
    , m_beginOffsets(std::move(beginOffsets))
    , m_endOffsets(std::move(endOffsets))
{
    classify();
}

void OffsetsInfo::classify()
{
    for (auto it = m_endOffsets.cbegin(); it != m_endOffsets.cend(); ++it) {
        const auto begin = m_beginOffsets.constFind(it.key());
        // Begin 5 and end 5 means empty, end 6 means one offset to read. A partition without a
        // begin offset counts as empty; one without an end offset lands in neither set.
        if (begin != m_beginOffsets.constEnd() && it.value() > *begin)
            m_nonEmptyPartitions.insert(it.key());
        else
            m_emptyPartitions.insert(it.key());
    }
}

} // namespace orvanta::pt::emitter
