/*
 * Folds the log directory answer of all brokers into three running totals, by partition, by topic
 * and by broker. Each counted replica goes into all three maps with the same size.
 */
#include "model/dto/InternalLogDirStats.h"

namespace orvanta::pt::model {

namespace {

void addTo(InternalLogDirStats::SegmentStats& stats, std::int64_t size)
{
    // Rebuilds the entry with the size added and the count raised by one, so segmentsCount counts
    // replicas.
    stats = InternalLogDirStats::SegmentStats(stats.getSegmentSize() + size, stats.getSegmentsCount() + 1);
}

} // namespace

InternalLogDirStats::InternalLogDirStats(const kafka::LogDirsDescription& answer)
{
    for (auto broker = answer.cbegin(); broker != answer.cend(); ++broker) {
        for (const kafka::LogDirInfo& dir : broker.value()) {
            for (auto replica = dir.replicaInfos.cbegin(); replica != dir.replicaInfos.cend(); ++replica) {
                if (replica.value().isFuture)
                    continue;
                const std::int64_t size = replica.value().size;
                // operator[] creates an entry on first use, so a key with no counted replica has
                // none. Replicas of t-0 of size 100 on brokers 1 and 2 give 200 and 2 for the
                // partition and the topic, but 100 and 1 for each broker.
                addTo(m_partitionsStats[replica.key()], size);
                addTo(m_topicStats[replica.key().topic], size);
                addTo(m_brokerStats[broker.key()], size);
            }
        }
    }
}

} // namespace orvanta::pt::model
