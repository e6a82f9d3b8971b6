/*
 * Moves upward through each partition: the first range starts at the seek offsets, and a later one
 * starts where the previous range stopped, so ranges neither overlap nor leave gaps. The result is
 * empty once no partition has offsets left below its end.
 */
#include "pt/emitter/ForwardEmitter.h"

#include <algorithm>

namespace orvanta::pt::emitter {

RangePollingEmitter::PollingRange ForwardEmitter::nextPollingRange(
    const PollingRange* previous, const SeekOperations& seekOperations) const
{
    QMap<TopicPartition, std::int64_t> starts;
    if (!previous) {
        starts = seekOperations.getOffsetsForSeek();
    } else {
        for (auto it = previous->cbegin(); it != previous->cend(); ++it)
            starts.insert(it.key(), it.value().to);
    }
    PollingRange range;
    if (starts.isEmpty())
        return range;
    const int per = perPartition(starts.size());
    const auto& ends = seekOperations.offsetsInfo().endOffsets();
    for (auto it = starts.cbegin(); it != starts.cend(); ++it) {
        const std::int64_t from = it.value();
        const std::int64_t end = ends.value(it.key());
        // With from 100 and per 50, an end of 400 gives 100 to 150 and an end of 120 gives 100 to
        // 120. A partition already at its end is left out, and therefore out of later ranges too.
        if (end > from)
            range.insert(it.key(), FromToOffset { from, std::min(end, from + per) });
    }
    return range;
}

} // namespace orvanta::pt::emitter
