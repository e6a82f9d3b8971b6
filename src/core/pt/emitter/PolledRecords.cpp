/*
 * Bundles the records of one poll with figures taken when the bundle is created. Those figures are
 * stored, not recomputed, so they outlast the records being moved out.
 */
#include "pt/emitter/PolledRecords.h"

#include <QtCore/QStringList>

namespace orvanta::pt::emitter {

PolledRecords::PolledRecords(
    int count, int bytes, std::chrono::nanoseconds elapsed, QList<serdes::ConsumedRecord> records)
    : m_count(count)
    , m_bytes(bytes)
    , m_elapsed(elapsed)
    , m_records(std::move(records))
{ }

PolledRecords PolledRecords::create(QList<serdes::ConsumedRecord> records, std::chrono::nanoseconds elapsed)
{
    // Size and count have to be taken before the move below empties the list.
    const int bytes = calculatePolledRecSize(records);
    const int count = static_cast<int>(records.size());
    return PolledRecords(count, bytes, elapsed, std::move(records));
}

int PolledRecords::calculatePolledRecSize(const QList<serdes::ConsumedRecord>& records)
{
    // Summed as the 32-bit signed integer it is reported as (wrapping like it).
    std::uint32_t sum = 0;
    for (const serdes::ConsumedRecord& record : records) {
        for (const serdes::api::RecordHeader& header : record.headers) {
            // Measured on the encoded bytes, as QString counts UTF-16 units: "é" is one unit but
            // two bytes.
            sum += static_cast<std::uint32_t>(header.key.toUtf8().size());
            if (header.value)
                sum += static_cast<std::uint32_t>(header.value->size());
        }
        // The size field counts only when a key is present, whatever it holds otherwise; the value
        // below is treated alike.
        if (record.key)
            sum += static_cast<std::uint32_t>(record.serializedKeySize);
        if (record.value)
            sum += static_cast<std::uint32_t>(record.serializedValueSize);
    }
    // The sum is unsigned because signed overflow would be undefined; a total of 2147483648 comes
    // out as -2147483648.
    return static_cast<int>(sum);
}

// Scans the whole batch and copies the matches; the result is empty when none match or the records
// were taken out.
QList<serdes::ConsumedRecord> PolledRecords::records(const TopicPartition& partition) const
{
    QList<serdes::ConsumedRecord> result;
    for (const serdes::ConsumedRecord& record : m_records) {
        if (record.partition == partition.partition && record.topic == partition.topic)
            result.append(record);
    }
    return result;
}

QString PolledRecords::toString() const
{
    // The elapsed time in the ISO-8601 form of a duration, as "PT0.25S".
    const double seconds = std::chrono::duration<double>(m_elapsed).count();
    // Printed with nine decimals, then trimmed: 0.25 s goes from "PT0.250000000S" to "PT0.25S".
    // For 10 s the loop stops at "PT10.0S", and the replacement after it gives "PT10S"; without
    // that stop a bare point would remain.
    QString elapsed = QStringLiteral("PT%1S").arg(QString::number(seconds, 'f', 9));
    while (elapsed.endsWith(QLatin1String("0S")) && !elapsed.endsWith(QLatin1String(".0S")))
        elapsed.replace(elapsed.size() - 2, 2, QStringLiteral("S"));
    elapsed.replace(QLatin1String(".0S"), QLatin1String("S"));
    QStringList parts;
    for (const serdes::ConsumedRecord& record : m_records)
        parts.append(QStringLiteral("%1-%2@%3").arg(record.topic).arg(record.partition).arg(record.offset));
    // After takeRecords the list prints empty, while count and bytes still show the poll's
    // figures.
    return QStringLiteral("PolledRecords[count=%1, bytes=%2, elapsed=%3, records=[%4]]")
        .arg(m_count)
        .arg(m_bytes)
        .arg(elapsed, parts.join(QStringLiteral(", ")));
}

} // namespace orvanta::pt::emitter
