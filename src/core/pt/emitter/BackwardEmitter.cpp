/*
 * Computes polling ranges that walk each partition from its newest offsets towards its beginning,
 * one step per call.
 */
#include "pt/emitter/BackwardEmitter.h"

#include <algorithm>

namespace orvanta::pt::emitter {

RangePollingEmitter::PollingRange BackwardEmitter::nextPollingRange(
    const PollingRange* previous, const SeekOperations& seekOperations) const
{
    QMap<TopicPartition, std::int64_t> uppers;
    if (!previous) {
        uppers = seekOperations.getOffsetsForSeek();
    } else {
        // The old lower bound becomes the new upper bound, so successive ranges adjoin.
        for (auto it = previous->cbegin(); it != previous->cend(); ++it)
            uppers.insert(it.key(), it.value().from);
    }
    PollingRange range;
    if (uppers.isEmpty())
        return range;
    const int per = perPartition(uppers.size());
    const auto& begins = seekOperations.offsetsInfo().beginOffsets();
    for (auto it = uppers.cbegin(); it != uppers.cend(); ++it) {
        const std::int64_t to = it.value();
        const std::int64_t begin = begins.value(it.key());
        // With begin 0, upper bound 250 and 100 per partition, the ranges are 150 to 250, 50 to
        // 150, then 0 to 50. After that the partition is left out, and an empty range means
        // nothing remains.
        if (to > begin)
            range.insert(it.key(), FromToOffset { std::max(begin, to - per), to });
    }
    return range;
}

} // namespace orvanta::pt::emitter
