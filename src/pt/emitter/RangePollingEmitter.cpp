/*
 * Reads records in passes, each over a range of offsets per partition, and sends them to a sink.
 * accept() drives the work: it creates the consumer, resolves the start offsets, then alternates
 * between poll(), which reads one range, and nextPollingRange(), which yields the next one, until
 * the range is empty, the limit is reached or the sink is cancelled. Partitions that stop
 * answering are collected in m_stalled by poll() and taken out of later ranges by accept().
 * Failures derived from std::exception go to the sink as an error.
 */
#include "pt/emitter/RangePollingEmitter.h"

#include "common/logging/Logger.h"
#include "pt/emitter/MessageSink.h"

#include <QtCore/QStringList>

#include <cmath>

namespace orvanta::pt::emitter {

using serdes::ConsumedRecord;

namespace {

auto log()
{
    return orvanta::common::logging::logger("RangePollingEmitter");
}

} // namespace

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
                                         std::shared_ptr<PollingSettings> pollingSettings,
                                         std::shared_ptr<Cursor::Tracking> cursor)
    : AbstractEmitter(std::move(messagesProcessing), std::move(pollingSettings))
    , m_consumerSupplier(std::move(consumerSupplier))
    , m_consumerPosition(std::move(consumerPosition))
    , m_messagesPerPage(messagesPerPage)
    , m_cursor(std::move(cursor))
{
}

std::chrono::milliseconds RangePollingEmitter::stallTimeout() const
{
    if (m_stallTimeout.count() > 0)
        return m_stallTimeout;
    // Without an explicit limit, five poll time-outs but at least 5 seconds: a poll time-out of
    // 500 ms gives 5000 ms, one of 3000 ms gives 15000 ms.
    return std::max(std::chrono::milliseconds(5000), 5 * m_pollingSettings->getPollTimeout());
}

int RangePollingEmitter::perPartition(qsizetype partitions) const
{
    // Rounded up so that the partitions together cover at least a full page: 100 messages over 3
    // partitions give 34 each. The number of partitions must be above zero, since the quotient
    // would otherwise have no int value.
    return static_cast<int>(std::ceil(static_cast<double>(m_messagesPerPage) / static_cast<double>(partitions)));
}

void RangePollingEmitter::accept(MessageSink& sink)
{
    log()->debug("Starting polling for {}", m_consumerPosition.toString());
    try {
        std::unique_ptr<EnhancedConsumer> consumer = m_consumerSupplier();
        m_messagesProcessing->sendPhase(sink, QStringLiteral("Consumer created"));
        const SeekOperations seekOperations = SeekOperations::create(*consumer, m_consumerPosition);
        // The cursor gets its start offsets before the first records are passed along with it to
        // send().
        if (m_cursor)
            m_cursor->initOffsets(seekOperations.getOffsetsForSeek());
        PollingRange range = nextPollingRange(nullptr, seekOperations);
        log()->debug("Starting from offsets {}", rangeText(range));
        // The limit is tested between passes, so unless the sink is cancelled, a pass that has
        // begun is read to its end and sent as a whole.
        while (!sink.isCancelled() && !range.isEmpty() && !m_messagesProcessing->limitReached()) {
            const QList<ConsumedRecord> records = poll(*consumer, sink, range);
            m_messagesProcessing->send(sink, records, m_cursor.get());
            range = nextPollingRange(&range, seekOperations);
            // m_stalled keeps its entries across passes. A stalled partition left in the range
            // could hold up the next pass for the whole stall limit again.
            for (const TopicPartition& stalled : std::as_const(m_stalled))
                range.remove(stalled);
        }
        if (sink.isCancelled())
            log()->debug("Polling finished due to sink cancellation");
        // Unread data remains where a range is left, where a partition stopped
        // answering (the next page tries it again), and where the pass that
        // filled the page read records beyond it, also when that pass reached
        // every bound.
        const bool unreadData
            = !range.isEmpty() || !m_stalled.isEmpty() || m_messagesProcessing->recordsLeftAtLimit();
        sendFinishStatsAndCompleteSink(sink, unreadData ? m_cursor.get() : nullptr);
        log()->debug("Polling finished");
        consumer->close();
    } catch (const std::exception& failure) {
        log()->error("Error occurred while consuming records: {}", failure.what());
        sink.error(std::current_exception());
    }
}

QList<ConsumedRecord> RangePollingEmitter::poll(EnhancedConsumer& consumer, MessageSink& sink,
                                                const PollingRange& range)
{
    log()->trace("Polling range {}", rangeText(range));
    QStringList numbers;
    QMap<TopicPartition, std::int64_t> starts;
    for (auto it = range.cbegin(); it != range.cend(); ++it) {
        numbers.append(QString::number(it.key().partition));
        starts.insert(it.key(), it.value().from);
    }
    m_messagesProcessing->sendPhase(
        sink, QStringLiteral("Polling partitions: [%1]").arg(numbers.join(QStringLiteral(", "))));
    consumer.assign(starts);

    QList<ConsumedRecord> result;
    QSet<TopicPartition> done;
    QMap<TopicPartition, std::int64_t> lastPositions = starts;
    QMap<TopicPartition, std::chrono::nanoseconds> idle;
    const std::chrono::nanoseconds stallLimit = stallTimeout();
    while (!sink.isCancelled() && done.size() < range.size()) {
        const PolledRecords polled = AbstractEmitter::poll(sink, consumer);
        // Keyed by partition number alone, hence the topic test below. The pointers refer to
        // records inside polled and are valid for this turn of the loop.
        QMap<std::int32_t, QList<const ConsumedRecord*>> byPartition;
        for (const ConsumedRecord& record : polled.records())
            byPartition[record.partition].append(&record);
        QList<TopicPartition> reached;
        for (auto it = range.cbegin(); it != range.cend(); ++it) {
            const TopicPartition& partition = it.key();
            for (const ConsumedRecord* record : byPartition.value(partition.partition)) {
                // The upper bound is exclusive: for a range from 10 to 20, the record at offset 20
                // is dropped here even when the same poll returned it.
                if (record->topic == partition.topic && record->offset < it.value().to)
                    result.append(*record);
            }
            if (done.contains(partition))
                continue;
            // The end is judged by the consumer's position and not by the last record received,
            // since offsets can have gaps, for example in a compacted topic, and the record just
            // before the bound may not exist.
            const std::int64_t position = consumer.position(partition);
            if (position >= it.value().to) {
                done.insert(partition);
                reached.append(partition);
                continue;
            }
            if (position > lastPositions.value(partition)) {
                lastPositions.insert(partition, position);
                idle.insert(partition, std::chrono::nanoseconds(0));
                continue;
            }
            // Adds up the duration of successive polls without progress; time spent between polls
            // does not count. With a limit of 5000 ms and polls of 1000 ms, the fifth such poll
            // gives the partition up.
            const std::chrono::nanoseconds waited = idle.value(partition) + polled.elapsed();
            idle.insert(partition, waited);
            if (waited >= stallLimit) {
                const auto waitedMs = std::chrono::duration_cast<std::chrono::milliseconds>(waited).count();
                log()->warn("Partition {} made no progress within {} ms; reading it stops at offset {}",
                            partition.toString(), waitedMs, position);
                m_messagesProcessing->sendPhase(
                    sink, QStringLiteral("Partition %1 made no progress within %2 ms; reading it stops at offset %3")
                              .arg(partition.partition)
                              .arg(waitedMs)
                              .arg(position));
                // Marking the partition as done as well lets the loop end without it, while
                // m_stalled tells accept() that unread data remains.
                m_stalled.insert(partition);
                done.insert(partition);
                reached.append(partition);
            }
        }
        // Finished partitions are paused so that further polls fetch for the remaining ones.
        consumer.pause(reached);
    }
    // Undoes the pauses of this pass, also after a cancellation, so that none is left for the next
    // pass.
    consumer.resume(QList<TopicPartition>(done.cbegin(), done.cend()));
    return result;
}

} // namespace orvanta::pt::emitter
