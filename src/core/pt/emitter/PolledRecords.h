#pragma once

#include "pt/emitter/TopicPartitionAlias.h"
#include "pt/serdes/ConsumedRecord.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <chrono>

namespace orvanta::pt::emitter {

// The result of one poll: its records in the order the consumer returned them,
// their count and polled size, and the time the poll itself took.
class PolledRecords
{
public:
    PolledRecords() = default;
    PolledRecords(int count, int bytes, std::chrono::nanoseconds elapsed, QList<serdes::ConsumedRecord> records);

    static PolledRecords create(QList<serdes::ConsumedRecord> records, std::chrono::nanoseconds elapsed);
    // Per record: the UTF-8 length of each header key plus the header value's
    // length, plus the key and value sizes; absent parts count 0.
    static int calculatePolledRecSize(const QList<serdes::ConsumedRecord>& records);

    int count() const { return m_count; }
    int bytes() const { return m_bytes; }
    std::chrono::nanoseconds elapsed() const { return m_elapsed; }
    const QList<serdes::ConsumedRecord>& records() const { return m_records; }
    // Moves the records out; count, bytes and elapsed stay.
    QList<serdes::ConsumedRecord> takeRecords() { return std::move(m_records); }
    // The records of one partition, in batch order.
    QList<serdes::ConsumedRecord> records(const TopicPartition& partition) const;

    auto begin() const { return m_records.cbegin(); }
    auto end() const { return m_records.cend(); }

    QString toString() const;

private:
    int m_count = 0;
    int m_bytes = 0;
    std::chrono::nanoseconds m_elapsed { 0 };
    QList<serdes::ConsumedRecord> m_records;
};

} // namespace orvanta::pt::emitter
