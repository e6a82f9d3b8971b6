#pragma once

#include "kafka/model/LogDirInfo.h"
#include "kafka/model/TopicPartition.h"
#include "model/support/ModelShapes.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <cstdint>

namespace orvanta::pt::model {

// Segment sizes and replica counts of the cluster's log directories, by
// partition, by topic and by broker.
class InternalLogDirStats
{
public:
    class SegmentStats
    {
#define SEGMENT_STATS_FIELDS(F) F(segmentSize, SegmentSize, std::int64_t) F(segmentsCount, SegmentsCount, std::int32_t)
        ORVANTA_VALUE(SegmentStats, "InternalLogDirStats.SegmentStats", SEGMENT_STATS_FIELDS)
#undef SEGMENT_STATS_FIELDS
    public:
        SegmentStats() = default;
        SegmentStats(std::int64_t segmentSize, std::int32_t segmentsCount)
            : m_segmentSize(segmentSize)
            , m_segmentsCount(segmentsCount)
        { }
    };

#define LOG_DIR_STATS_FIELDS(F)                                                                                        \
    F(partitionsStats, PartitionsStats, QMap<kafka::TopicPartition, SegmentStats>)                                     \
    F(topicStats, TopicStats, QMap<QString, SegmentStats>)                                                             \
    F(brokerStats, BrokerStats, QMap<std::int32_t, SegmentStats>)
    ORVANTA_VALUE(InternalLogDirStats, "InternalLogDirStats", LOG_DIR_STATS_FIELDS)
#undef LOG_DIR_STATS_FIELDS

public:
    InternalLogDirStats() = default;
    // Sums every current replica of every directory; a replica still being
    // moved in (a future replica) is not counted, so that a reassignment does
    // not count the same data twice.
    explicit InternalLogDirStats(const kafka::LogDirsDescription& answer);
};

} // namespace orvanta::pt::model
