#pragma once

#include "model/dto/ConsumerPosition.h"
#include "pt/emitter/OffsetsInfo.h"
#include "pt/emitter/TopicPartitionAlias.h"

#include <QtCore/QMap>
#include <cstdint>

namespace orvanta::pt::emitter {

class EnhancedConsumer;

// The start offset of every partition a query reads, by its polling mode. A
// partition without a start offset is not read.
class SeekOperations
{
public:
    SeekOperations(OffsetsInfo offsetsInfo, QMap<TopicPartition, std::int64_t> offsetsForSeek);

    static SeekOperations create(EnhancedConsumer& consumer, const model::ConsumerPosition& position);

    static QMap<TopicPartition, std::int64_t> getOffsetsForSeek(
        EnhancedConsumer& consumer, const OffsetsInfo& offsetsInfo, const model::ConsumerPosition& position);
    // The given offsets of non-empty partitions, held to [first, end].
    static QMap<TopicPartition, std::int64_t> fixOffsets(
        const OffsetsInfo& offsetsInfo, const model::ConsumerPosition::Offsets& offsets);
    static QMap<TopicPartition, std::int64_t> offsetsForTimestamp(
        EnhancedConsumer& consumer, model::PollingModeDTO mode, const OffsetsInfo& offsetsInfo, std::int64_t timestamp);

    const OffsetsInfo& offsetsInfo() const { return m_offsetsInfo; }
    const QMap<TopicPartition, std::int64_t>& getOffsetsForSeek() const { return m_offsetsForSeek; }

private:
    OffsetsInfo m_offsetsInfo;
    QMap<TopicPartition, std::int64_t> m_offsetsForSeek;
};

} // namespace orvanta::pt::emitter
