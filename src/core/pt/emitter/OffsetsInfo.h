#pragma once

#include "pt/emitter/TopicPartitionAlias.h"
#include "pt/serdes/ConsumedRecord.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <cstdint>

namespace orvanta::pt::emitter {

class EnhancedConsumer;

// Where the readable data of a query's partitions begins and ends, asked once
// at the start of the query; partitions without data are told apart.
class OffsetsInfo
{
public:
    // Every partition the consumer's metadata lists for the topic.
    OffsetsInfo(EnhancedConsumer& consumer, const QString& topic);
    // Exactly these partitions.
    OffsetsInfo(EnhancedConsumer& consumer, const QList<TopicPartition>& partitions);

    // Known offsets, without asking the cluster.
    OffsetsInfo(QList<TopicPartition> partitions, QMap<TopicPartition, std::int64_t> beginOffsets,
        QMap<TopicPartition, std::int64_t> endOffsets);

    // The offsets of the first records at or after time 0; when some
    // partition has none, the beginning offsets of all partitions.
    static QMap<TopicPartition, std::int64_t> firstOffsetsForPolling(
        EnhancedConsumer& consumer, const QList<TopicPartition>& partitions);

    const QMap<TopicPartition, std::int64_t>& beginOffsets() const { return m_beginOffsets; }
    const QMap<TopicPartition, std::int64_t>& endOffsets() const { return m_endOffsets; }
    const QSet<TopicPartition>& getNonEmptyPartitions() const { return m_nonEmptyPartitions; }
    const QSet<TopicPartition>& getEmptyPartitions() const { return m_emptyPartitions; }
    const QList<TopicPartition>& partitions() const { return m_partitions; }

private:
    void build(EnhancedConsumer& consumer);
    void classify();

    QList<TopicPartition> m_partitions;
    QMap<TopicPartition, std::int64_t> m_beginOffsets;
    QMap<TopicPartition, std::int64_t> m_endOffsets;
    QSet<TopicPartition> m_nonEmptyPartitions;
    QSet<TopicPartition> m_emptyPartitions;
};

} // namespace orvanta::pt::emitter
