/*
 * Reads a page in passes over one consumer: accept asks the subclass for a range of offsets per
 * partition, poll reads that range and merges the partitions by timestamp, and the loop goes on
 * until the range is empty, the page is full or the sink is cancelled. Between passes, the next
 * offsets, the records read too far and the set of paused partitions are kept, so that a range
 * that continues the last one needs no new assignment. These three must change together, or
 * records would be lost or sent twice.
 */
#include "pt/emitter/RangePollingEmitter.h"

#include "common/logging/Logger.h"
#include "pt/emitter/MessageSink.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <cmath>

namespace orvanta::pt::emitter {

using serdes::ConsumedRecord;

QString RangePollingEmitter::FromToOffset::toString() const
{
    return QStringLiteral("FromToOffset[from=%1, to=%2]").arg(from).arg(to);
}

QString RangePollingEmitter::rangeText(const PollingRange& range)
{
    QStringList parts;
    for (auto it = range.cbegin(); it != range.cend(); ++it)
        parts.append(it.key().toString() + QLatin1Char('=') + it.value().toString());
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

RangePollingEmitter::RangePollingEmitter(ConsumerSupplier consumerSupplier, model::ConsumerPosition consumerPosition,
    int messagesPerPage, std::shared_ptr<MessagesProcessing> messagesProcessing,
    std::shared_ptr<PollingSettings> pollingSettings, std::shared_ptr<Cursor::Tracking> cursor)
    : AbstractEmitter(std::move(messagesProcessing), std::move(pollingSettings))
    , m_consumerSupplier(std::move(consumerSupplier))
    , m_consumerPosition(std::move(consumerPosition))
    , m_messagesPerPage(messagesPerPage)
    , m_cursor(std::move(cursor))
{ }

std::chrono::milliseconds RangePollingEmitter::stallTimeout() const
{
    // Zero or less means that no timeout was set. The default is five poll timeouts but at least 5
    // s: a poll timeout of 200 ms gives 5 s, one of 2 s gives 10 s.
    if (m_stallTimeout.count() > 0)
        return m_stallTimeout;
    return std::max(std::chrono::milliseconds(5000), 5 * m_pollingSettings->getPollTimeout());
}

int RangePollingEmitter::perPartition(qsizetype partitions) const
{
    // Rounded up so that the shares cover the page: 100 messages over 3 partitions give 34 each,
    // 102 in all. Needs at least one partition, as it divides by their number.
    return static_cast<int>(std::ceil(static_cast<double>(m_messagesPerPage) / static_cast<double>(partitions)));
}

void RangePollingEmitter::accept(MessageSink& sink)
{
    log()->debug("Starting polling for {}", m_consumerPosition.toString());
    try {
        std::unique_ptr<EnhancedConsumer> consumer = m_consumerSupplier();
        m_messagesProcessing->sendPhase(sink, QStringLiteral("Consumer created"));
        const SeekOperations seekOperations = SeekOperations::create(*consumer, m_consumerPosition);
        // The tracker gets the starting offsets before the first record is sent with it.
        if (m_cursor)
            m_cursor->initOffsets(seekOperations.getOffsetsForSeek());
        PollingRange range = nextPollingRange(nullptr, seekOperations);
        log()->debug("Starting from offsets {}", rangeText(range));
        while (!sink.isCancelled() && !range.isEmpty() && !m_messagesProcessing->limitReached()) {
            poll(*consumer, sink, range);
            // Computed also when the page has just been filled: the loop then ends, and a range
            // that is not empty shows below that more data remains.
            range = nextPollingRange(&range, seekOperations);
            // The subclass works out ranges without knowing of stalls and may name such a
            // partition again, so the whole set is taken out after every pass.
            for (const TopicPartition& stalled : std::as_const(m_stalled))
                range.remove(stalled);
        }
        if (sink.isCancelled())
            log()->debug("Polling finished due to sink cancellation");
        // Unread data remains where a range is left, where a partition stopped
        // answering (the next page tries it again), and where the pass that
        // filled the page read records beyond it, also when that pass reached
        // every bound.
        const bool unreadData = !range.isEmpty() || !m_stalled.isEmpty() || m_passLeftRecords
            || m_messagesProcessing->recordsLeftAtLimit();
        sendFinishStatsAndCompleteSink(sink, unreadData ? m_cursor.get() : nullptr);
        log()->debug("Polling finished");
        consumer->close();
    } catch (const std::exception& failure) {
        log()->error("Error occurred while consuming records: {}", failure.what());
        // An exception has already destroyed the consumer by unwinding when this runs; the sink
        // gets the original exception, not just its text.
        sink.error(std::current_exception());
    }
}

// The records of one partition in one pass, below its bound, in offset order.
struct RangePollingEmitter::PassPartition
{
    TopicPartition partition;
    std::int64_t to = 0;
    QList<ConsumedRecord> records;
    qsizetype sent = 0;
    bool done = false;
};

void RangePollingEmitter::prepareAssignment(EnhancedConsumer& consumer, const PollingRange& range)
{
    // The assignment can stay only if each partition of the range starts exactly where its last
    // pass ended. After a pass over 50..100, a range from 100 continues it, while a backward range
    // 0..50 does not and needs a seek. The first pass has no offsets yet and assigns too.
    bool keep = !m_next.isEmpty();
    for (auto it = range.cbegin(); keep && it != range.cend(); ++it) {
        const auto next = m_next.constFind(it.key());
        keep = next != m_next.cend() && *next == it.value().from;
    }
    if (!keep) {
        QMap<TopicPartition, std::int64_t> starts;
        for (auto it = range.cbegin(); it != range.cend(); ++it)
            starts.insert(it.key(), it.value().from);
        // A partition's pause outlives a new assignment.
        consumer.resume(QList<TopicPartition>(m_paused.cbegin(), m_paused.cend()));
        m_next.clear();
        // The new assignment reads from the range's starts again, so records carried over from the
        // old one would come twice.
        m_carried.clear();
        m_paused.clear();
        consumer.assign(starts);
        m_next = starts;
        return;
    }
    // Partitions the range no longer holds are finished: they stay paused.
    QList<TopicPartition> pause;
    QList<TopicPartition> resume;
    // Partitions that reached their bound were paused during the last pass; those with a further
    // range are resumed here. The paused set mirrors the consumer, so each pause or resume is
    // asked for once.
    for (auto it = m_next.cbegin(); it != m_next.cend(); ++it) {
        const bool inRange = range.contains(it.key());
        if (!inRange && !m_paused.contains(it.key())) {
            pause.append(it.key());
            m_paused.insert(it.key());
        } else if (inRange && m_paused.remove(it.key())) {
            resume.append(it.key());
        }
    }
    consumer.pause(pause);
    consumer.resume(resume);
}

void RangePollingEmitter::sendSettled(MessageSink& sink, QList<PassPartition>& partitions, bool ascending)
{
    // A merge by timestamp of the partitions' heads, as the sending order
    // asks; a head is settled once it can no longer be preceded by a record
    // still to come: reading forward, any record read; reading backward (the
    // highest offset first), only once the partition is done.
    // Each settled record is handed on from its buffer, as it is found.
    for (;;) {
        PassPartition* best = nullptr;
        std::int64_t bestTime = 0;
        bool blocked = false;
        for (PassPartition& part : partitions) {
            const bool available = part.sent < part.records.size();
            // Reading forward, an empty buffer of an unfinished partition blocks the rest, as its
            // next record may be older. If A holds time 10 and B nothing, 10 waits; once B brings
            // 12, 10 is sent, and then 12 waits for A. Reading backward, any unfinished partition
            // blocks, since its newest record comes last.
            if (!part.done && (!ascending || !available)) {
                blocked = true;
                break;
            }
            if (!available)
                continue;
            // Buffers are in offset order, so the head is the first unsent record going forward
            // and the last unsent one going backward. The comparison is strict: at equal
            // timestamps the partition that comes first in the list wins.
            const ConsumedRecord& head = part.records[ascending ? part.sent : part.records.size() - 1 - part.sent];
            if (!best || (ascending ? head.timestamp < bestTime : head.timestamp > bestTime)) {
                best = &part;
                bestTime = head.timestamp;
            }
        }
        if (blocked || !best)
            break;
        const qsizetype at = ascending ? best->sent : best->records.size() - 1 - best->sent;
        ++best->sent;
        m_messagesProcessing->sendRecord(sink, best->records.at(at), m_cursor.get());
    }
    // Sent records leave the buffers, so that a long pass holds only what waits.
    for (PassPartition& part : partitions) {
        if (part.sent > 0 && part.sent == part.records.size()) {
            part.records.clear();
            // Dropping the front only when at least half is sent keeps the moving cheap: with 60
            // of 100 sent, 40 records move to free 60. A backward buffer is sent from its end and
            // is cleared above once it is used up.
            part.sent = 0;
        } else if (ascending && part.sent > 0 && part.sent * 2 >= part.records.size()) {
            part.records.remove(0, part.sent);
            part.sent = 0;
        }
    }
}

void RangePollingEmitter::poll(EnhancedConsumer& consumer, MessageSink& sink, const PollingRange& range)
{
    log()->trace("Polling range {}", rangeText(range));
    QStringList numbers;
    for (auto it = range.cbegin(); it != range.cend(); ++it)
        numbers.append(QString::number(it.key().partition));
    m_messagesProcessing->sendPhase(
        sink, QStringLiteral("Polling partitions: [%1]").arg(numbers.join(QStringLiteral(", "))));
    prepareAssignment(consumer, range);

    const bool ascending = m_messagesProcessing->ascendingSortBeforeSend();
    QList<PassPartition> partitions;
    QHash<std::int32_t, qsizetype> byNumber;
    QMap<TopicPartition, std::int64_t> lastPositions;
    for (auto it = range.cbegin(); it != range.cend(); ++it) {
        // Say the last pass ended at 50 but its poll brought 45..59: 50..59 were carried and the
        // consumer already stands at 60. If this pass ends at 55, it takes 50..54 from there and
        // carries 55..59 on again.
        PassPartition part { it.key(), it.value().to, {}, 0, false };
        // What the previous pass read beyond its bound starts this one.
        QList<ConsumedRecord> carried = m_carried.take(it.key());
        for (ConsumedRecord& record : carried) {
            if (record.offset < part.to)
                part.records.append(std::move(record));
            else
                m_carried[it.key()].append(std::move(record));
        }
        byNumber.insert(it.key().partition, partitions.size());
        partitions.append(std::move(part));
        // The baseline for progress, read after the assignment is settled so that it belongs to
        // this pass.
        lastPositions.insert(it.key(), consumer.position(it.key()));
    }

    QMap<TopicPartition, std::chrono::nanoseconds> idle;
    const std::chrono::nanoseconds stallLimit = stallTimeout();
    qsizetype doneCount = 0;
    // Marks the partitions that reached their bound (or stalled) and pauses
    // them, so that the further polls of this pass fetch only the others.
    auto checkPositions = [&](std::chrono::nanoseconds elapsed) {
        QList<TopicPartition> reached;
        for (PassPartition& part : partitions) {
            if (part.done)
                continue;
            // The consumer's position decides, not the last record's offset: offsets can have
            // gaps, so a bound of 100 may be reached with 97 as the last record.
            const std::int64_t position = consumer.position(part.partition);
            if (position >= part.to) {
                part.done = true;
                reached.append(part.partition);
                continue;
            }
            // Any step forward sets the idle time back to zero, so a slow partition is not given
            // up while it still moves.
            if (position > lastPositions.value(part.partition)) {
                lastPositions.insert(part.partition, position);
                idle.insert(part.partition, std::chrono::nanoseconds(0));
                continue;
            }
            // The time of each poll without progress is added up per partition. With a limit of 5
            // s and polls of 1 s, the fifth such poll in a row ends the partition.
            const std::chrono::nanoseconds waited = idle.value(part.partition) + elapsed;
            idle.insert(part.partition, waited);
            if (elapsed.count() > 0 && waited >= stallLimit) {
                const auto waitedMs = std::chrono::duration_cast<std::chrono::milliseconds>(waited).count();
                log()->warn("Partition {} made no progress within {} ms; reading it stops at offset {}",
                    part.partition.toString(), waitedMs, position);
                m_messagesProcessing->sendPhase(sink,
                    QStringLiteral("Partition %1 made no progress within %2 ms; reading it stops at offset %3")
                        .arg(part.partition.partition)
                        .arg(waitedMs)
                        .arg(position));
                m_stalled.insert(part.partition);
                part.done = true;
                reached.append(part.partition);
            }
        }
        // Stalled partitions count as done too; otherwise the poll loop would wait for them
        // forever.
        doneCount += reached.size();
        consumer.pause(reached);
        for (const TopicPartition& partition : std::as_const(reached))
            m_paused.insert(partition);
    };

    // Run before the first poll, because carried records may already fill a partition's range.
    // Such a partition is paused at once, and if that holds for all of them, the pass ends without
    // polling.
    checkPositions(std::chrono::nanoseconds(0));
    sendSettled(sink, partitions, ascending);
    while (!sink.isCancelled() && doneCount < partitions.size() && !m_messagesProcessing->limitReached()) {
        PolledRecords polled = AbstractEmitter::poll(sink, consumer);
        QList<ConsumedRecord> records = polled.takeRecords();
        for (ConsumedRecord& record : records) {
            const auto found = byNumber.constFind(record.partition);
            if (found == byNumber.cend())
                continue; // a finished partition's record that was on its way when it was paused
            PassPartition& part = partitions[*found];
            // A poll knows nothing of the bound and can bring records beyond it. They are kept,
            // since the consumer has moved past them and would not deliver them again under the
            // same assignment.
            if (record.offset < part.to)
                part.records.append(std::move(record));
            else
                m_carried[part.partition].append(std::move(record));
        }
        // Positions are checked before sending, because a partition that becomes done here can
        // unblock the merge at once.
        checkPositions(polled.elapsed());
        sendSettled(sink, partitions, ascending);
    }

    for (const PassPartition& part : std::as_const(partitions)) {
        // Records held back, or a partition cut off before its bound, count as left only at the
        // page limit; a pass ended by cancellation alone does not set the flag.
        if (part.sent < part.records.size() || !part.done)
            m_passLeftRecords = m_passLeftRecords || m_messagesProcessing->limitReached();
        if (part.done && !m_stalled.contains(part.partition)) {
            // The bound is stored, not the consumer's position, which may be further on: the
            // records between the two are in the carried buffer and start the next pass.
            m_next.insert(part.partition, part.to);
        } else {
            // Read no further than this pass knows: the next pass with it assigns anew.
            m_next.remove(part.partition);
            m_carried.remove(part.partition);
        }
    }
}

} // namespace orvanta::pt::emitter
