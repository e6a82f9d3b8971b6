/*
 * Works out where reading starts in the partitions of a topic for a given consumer position.
 * create settles which partitions are meant, fetches their offsets into an OffsetsInfo and pairs
 * that with a map of seek offsets. The map comes from getOffsetsForSeek, which picks a rule by
 * polling mode and hands offset modes to fixOffsets and timestamp modes to offsetsForTimestamp.
 * EARLIEST with a non-empty partition list takes a shorter path inside create, where two requests
 * run side by side. The finished object only holds the two results, so later calls make no
 * requests.
 */
#include "pt/emitter/SeekOperations.h"

#include "pt/emitter/EnhancedConsumer.h"

#include <future>
#include <stdexcept>

namespace orvanta::pt::emitter {

using model::PollingModeDTO;

namespace {

// QSet gives no stable order, so the list is sorted to make requests and insertions run in the
// same order each time.
QList<TopicPartition> sorted(const QSet<TopicPartition>& partitions)
{
    QList<TopicPartition> list(partitions.cbegin(), partitions.cend());
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

SeekOperations::SeekOperations(OffsetsInfo offsetsInfo, QMap<TopicPartition, std::int64_t> offsetsForSeek)
    : m_offsetsInfo(std::move(offsetsInfo))
    , m_offsetsForSeek(std::move(offsetsForSeek))
{ }

// A position without partitions stands for the partitions the consumer reports for its topic. If
// that list is empty too, even EARLIEST goes through the general path, so no thread is started for
// nothing.
SeekOperations SeekOperations::create(EnhancedConsumer& consumer, const model::ConsumerPosition& position)
{
    const QList<TopicPartition> partitions
        = position.partitions().isEmpty() ? consumer.partitionsFor(position.topic()) : position.partitions();
    if (position.pollingMode() != PollingModeDTO::EARLIEST || partitions.isEmpty()) {
        OffsetsInfo info(consumer, partitions);
        QMap<TopicPartition, std::int64_t> seek = getOffsetsForSeek(consumer, info, position);
        return SeekOperations(std::move(info), std::move(seek));
    }
    // From the beginning the seek offsets are the log starts of the partitions
    // that hold records: asked for with the offsets of every partition, at the
    // same time, and kept for those that hold records. A failure of the
    // offsets is reported before one of the log starts.
    std::future<QMap<TopicPartition, std::int64_t>> starts
        = std::async(std::launch::async, [&consumer, &partitions] { return consumer.beginningOffsets(partitions); });
    // The other thread holds references to consumer and partitions. If this constructor throws,
    // the destructor of the std::async future waits for that thread before partitions goes away.
    // The consumer must allow both requests at once.
    OffsetsInfo info(consumer, partitions);
    const QMap<TopicPartition, std::int64_t> all = starts.get();
    QMap<TopicPartition, std::int64_t> seek;
    for (const TopicPartition& partition : sorted(info.getNonEmptyPartitions()))
        seek.insert(partition, all.value(partition));
    return SeekOperations(std::move(info), std::move(seek));
}

// Offset and timestamp modes throw std::invalid_argument when the position lacks the value they
// need. Partitions left out of the result have no seek offset.
QMap<TopicPartition, std::int64_t> SeekOperations::getOffsetsForSeek(
    EnhancedConsumer& consumer, const OffsetsInfo& offsetsInfo, const model::ConsumerPosition& position)
{
    switch (position.pollingMode()) {
    case PollingModeDTO::FROM_OFFSET:
    case PollingModeDTO::TO_OFFSET:
        if (!position.offsets())
            throw std::invalid_argument("offsets are required");
        return fixOffsets(offsetsInfo, *position.offsets());
    case PollingModeDTO::FROM_TIMESTAMP:
    case PollingModeDTO::TO_TIMESTAMP:
        if (!position.timestamp())
            throw std::invalid_argument("timestamp is required");
        return offsetsForTimestamp(consumer, position.pollingMode(), offsetsInfo, *position.timestamp());
    case PollingModeDTO::LATEST:
        return consumer.endOffsets(sorted(offsetsInfo.getNonEmptyPartitions()));
    case PollingModeDTO::EARLIEST:
        return consumer.beginningOffsets(sorted(offsetsInfo.getNonEmptyPartitions()));
    // Empty partitions are included here, unlike in LATEST, so that records arriving in them later
    // have a start offset.
    case PollingModeDTO::TAILING:
        return consumer.endOffsets(offsetsInfo.partitions());
    }
    throw std::invalid_argument("unknown polling mode");
}

// A single offset applies to the non-empty partitions and wins over per-partition offsets; with
// neither, the result is empty. With begin 10 and end 50, a request for 5 becomes 10, 70 becomes
// 50, and 50 itself stays.
QMap<TopicPartition, std::int64_t> SeekOperations::fixOffsets(
    const OffsetsInfo& offsetsInfo, const model::ConsumerPosition::Offsets& offsets)
{
    QMap<TopicPartition, std::int64_t> result;
    const QSet<TopicPartition>& nonEmpty = offsetsInfo.getNonEmptyPartitions();
    if (offsets.offset()) {
        for (const TopicPartition& partition : nonEmpty)
            result.insert(partition, *offsets.offset());
    } else if (offsets.tpOffsets()) {
        for (auto it = offsets.tpOffsets()->cbegin(); it != offsets.tpOffsets()->cend(); ++it) {
            if (nonEmpty.contains(it.key()))
                result.insert(it.key(), it.value());
        }
    }
    for (auto it = result.begin(); it != result.end(); ++it) {
        const std::int64_t end = offsetsInfo.endOffsets().value(it.key());
        const std::int64_t begin = offsetsInfo.beginOffsets().value(it.key());
        if (*it > end)
            *it = end;
        else if (begin > *it)
            *it = begin;
    }
    return result;
}

QMap<TopicPartition, std::int64_t> SeekOperations::offsetsForTimestamp(
    EnhancedConsumer& consumer, PollingModeDTO mode, const OffsetsInfo& offsetsInfo, std::int64_t timestamp)
{
    QMap<TopicPartition, std::int64_t> query;
    for (const TopicPartition& partition : offsetsInfo.getNonEmptyPartitions())
        query.insert(partition, timestamp);
    const auto answers = consumer.offsetsForTimes(query);
    QMap<TopicPartition, std::int64_t> result;
    for (auto it = query.cbegin(); it != query.cend(); ++it) {
        // No answer means the partition has no record at or after the timestamp. TO_TIMESTAMP then
        // starts from the end, since the records there are all earlier; FROM_TIMESTAMP has nothing
        // to read and leaves the partition out.
        const std::optional<std::int64_t> answer = answers.value(it.key());
        if (answer)
            result.insert(it.key(), *answer);
        else if (mode == PollingModeDTO::TO_TIMESTAMP)
            result.insert(it.key(), offsetsInfo.endOffsets().value(it.key()));
    }
    return result;
}

} // namespace orvanta::pt::emitter
