/*
 * Derives a message count from partition offsets without reading messages: offsets 100 to 250 add
 * 150, even where compaction has left gaps between them.
 */
#include "pt/util/StatUtils.h"

namespace orvanta::pt::util {

qint64 StatUtils::countMessages(const QList<model::InternalPartition>& partitions)
{
    qint64 count = 0;
    for (const model::InternalPartition& partition : partitions) {
        if (partition.getOffsetMin() && partition.getOffsetMax())
            count += *partition.getOffsetMax() - *partition.getOffsetMin();
    }
    return count;
}

} // namespace orvanta::pt::util
