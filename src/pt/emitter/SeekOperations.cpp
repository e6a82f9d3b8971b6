/*
 * Translates a requested position (offset, timestamp, earliest, latest or tailing) into a start
 * offset per partition. create() first loads the offset bounds of the partitions, then
 * getOffsetsForSeek() chooses the method for the polling mode and uses those bounds to skip empty
 * partitions and to clamp requested offsets. A partition missing from the resulting map has no
 * offset to seek to.
 */
#include "pt/emitter/SeekOperations.h"

#include "pt/emitter/EnhancedConsumer.h"

#include <stdexcept>

namespace orvanta::pt::emitter {

using model::PollingModeDTO;

namespace {

QList<TopicPartition> sorted(const QSet<TopicPartition>& partitions)
{
    // A QSet has no fixed order; sorting gives equal sets the same list.
    QList<TopicPartition> list(partitions.cbegin(), partitions.cend());
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

SeekOperations::SeekOperations(OffsetsInfo offsetsInfo, QMap<TopicPartition, std::int64_t> offsetsForSeek)
    : m_offsetsInfo(std::move(offsetsInfo))
    , m_offsetsForSeek(std::move(offsetsForSeek))
{ }

SeekOperations SeekOperations::create(EnhancedConsumer& consumer, const model::ConsumerPosition& position)
{
    // An empty partition list selects the whole topic.
    OffsetsInfo info = position.partitions().isEmpty() ? OffsetsInfo(consumer, position.topic())
                                                       : OffsetsInfo(consumer, position.partitions());
    // Must be computed before info is moved into the result.
    QMap<TopicPartition, std::int64_t> seek = getOffsetsForSeek(consumer, info, position);
    return SeekOperations(std::move(info), std::move(seek));
}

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
    case PollingModeDTO::TAILING:
        // Tailing includes empty partitions, as new records may arrive in them; the two modes
        // above leave them out.
        return consumer.endOffsets(offsetsInfo.partitions());
    }
    throw std::invalid_argument("unknown polling mode");
}

QMap<TopicPartition, std::int64_t> SeekOperations::fixOffsets(
    const OffsetsInfo& offsetsInfo, const model::ConsumerPosition::Offsets& offsets)
{
    QMap<TopicPartition, std::int64_t> result;
    const QSet<TopicPartition>& nonEmpty = offsetsInfo.getNonEmptyPartitions();
    // A single offset applies to all non-empty partitions and takes precedence over offsets per
    // partition. Of the latter, entries for partitions outside the non-empty set are dropped. With
    // neither given, the result is empty.
    if (offsets.offset()) {
        for (const TopicPartition& partition : nonEmpty)
            result.insert(partition, *offsets.offset());
    } else if (offsets.tpOffsets()) {
        for (auto it = offsets.tpOffsets()->cbegin(); it != offsets.tpOffsets()->cend(); ++it) {
            if (nonEmpty.contains(it.key()))
                result.insert(it.key(), it.value());
        }
    }
    // Offsets are clamped to what the partition holds: with bounds 10 and 50, a request for 70
    // becomes 50, 3 becomes 10 and 20 stays.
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
        // An empty answer means that no record is as late as the timestamp. Reading up to the
        // timestamp then starts from the partition's end, whereas reading from it would find
        // nothing, so the partition is left out.
        const std::optional<std::int64_t> answer = answers.value(it.key());
        if (answer)
            result.insert(it.key(), *answer);
        else if (mode == PollingModeDTO::TO_TIMESTAMP)
            result.insert(it.key(), offsetsInfo.endOffsets().value(it.key()));
    }
    return result;
}

} // namespace orvanta::pt::emitter
