#pragma once

#include "pt/emitter/ConsumerRecord.h"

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
    PolledRecords(int count, int bytes, std::chrono::nanoseconds elapsed, QList<ConsumerRecord> records);

    static PolledRecords create(QList<ConsumerRecord> records, std::chrono::nanoseconds elapsed);
    // Per record: the UTF-8 length of each header key plus the header value's
    // length, plus the key and value sizes; absent parts count 0.
    static int calculatePolledRecSize(const QList<ConsumerRecord>& records);

    int count() const { return m_count; }
    int bytes() const { return m_bytes; }
    std::chrono::nanoseconds elapsed() const { return m_elapsed; }
    const QList<ConsumerRecord>& records() const { return m_records; }
    // The records of one partition, in batch order.
    QList<ConsumerRecord> records(const TopicPartition& partition) const;

    auto begin() const { return m_records.cbegin(); }
    auto end() const { return m_records.cend(); }

    QString toString() const;

private:
    int m_count = 0;
    int m_bytes = 0;
    std::chrono::nanoseconds m_elapsed{0};
    QList<ConsumerRecord> m_records;
};

} // namespace orvanta::pt::emitter
