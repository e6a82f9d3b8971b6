/*
 * Takes polled records through sorting, decoding, filtering and hand-on, and keeps the page's
 * count, text budget and tracking in step. send sorts a batch and passes it to sendInOrder, which
 * calls sendRecord for one record at a time; callers with sorted records can enter at either of
 * the latter. The count of sent messages persists across polls, so the limit applies to the whole
 * query and not to a batch. Phase, consuming and finish events are skipped once the sink is
 * cancelled.
 */
#include "pt/emitter/MessagesProcessing.h"

#include "common/logging/Logger.h"
#include "pt/emitter/MessageSink.h"
#include "pt/util/ErrorText.h"

#include <QtCore/QMap>
#include <algorithm>

namespace orvanta::pt::emitter {

using model::TopicMessageEventDTO;
using serdes::ConsumedRecord;

// A null filter is replaced by the noop one, so sendRecord can dereference it without a test.
MessagesProcessing::MessagesProcessing(ConsumingStats consumingStats, Cursor::Deserializer deserializer,
    MessageFilter filter, std::optional<int> limit, bool ascendingSortBeforeSend)
    : m_consumingStats(consumingStats)
    , m_deserializer(std::move(deserializer))
    , m_filter(filter ? std::move(filter) : MessageFilters::noop())
    , m_limit(limit)
    , m_ascendingSortBeforeSend(ascendingSortBeforeSend)
{ }

// Merges the partitions by comparing their head records, so offset order within a partition
// outranks time. Ascending, with timestamps 10, 30 in partition 0 and 20, 5 in partition 1 (by
// offset), the result is 10, 20, 5, 30: the 5 has to wait until the 20 before it is taken.
QList<ConsumedRecord> MessagesProcessing::sortForSending(const QList<ConsumedRecord>& records, bool ascending)
{
    // The groups hold pointers into the input, so records are copied just once, into the result.
    // The map also puts the groups in order of partition number.
    QMap<std::int32_t, QList<const ConsumedRecord*>> groups;
    for (const ConsumedRecord& record : records)
        groups[record.partition].append(&record);
    QList<QList<const ConsumedRecord*>> ordered;
    ordered.reserve(groups.size());
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        std::stable_sort(it->begin(), it->end(), [ascending](const ConsumedRecord* a, const ConsumedRecord* b) {
            return ascending ? a->offset < b->offset : a->offset > b->offset;
        });
        ordered.append(*it);
    }
    QList<qsizetype> heads(ordered.size(), 0);
    QList<ConsumedRecord> result;
    result.reserve(records.size());
    // While fewer records are taken than came in, some group still has a head, so best is set when
    // the inner loop ends.
    for (qsizetype taken = 0; taken < records.size(); ++taken) {
        qsizetype best = -1;
        for (qsizetype group = 0; group < ordered.size(); ++group) {
            if (heads[group] >= ordered[group].size())
                continue;
            if (best < 0) {
                best = group;
                continue;
            }
            const std::int64_t candidate = ordered[group][heads[group]]->timestamp;
            const std::int64_t current = ordered[best][heads[best]]->timestamp;
            // The comparison is strict, so on equal timestamps the lower partition number goes
            // first in both directions.
            if (ascending ? candidate < current : candidate > current)
                best = group;
        }
        result.append(*ordered[best][heads[best]++]);
    }
    return result;
}

void MessagesProcessing::send(MessageSink& sink, const QList<ConsumedRecord>& records, Cursor::Tracking* tracking)
{
    // A stream without a limit can go on indefinitely and would use up a single budget; with a
    // limit, the budget carries over from poll to poll.
    if (!m_limit)
        m_textBudget = jsonschema::DecodedTextBudget();
    sendInOrder(sink, sortForSending(records, m_ascendingSortBeforeSend), tracking);
}

void MessagesProcessing::sendInOrder(
    MessageSink& sink, const QList<ConsumedRecord>& records, Cursor::Tracking* tracking)
{
    for (const ConsumedRecord& record : records)
        sendRecord(sink, record, tracking);
}

void MessagesProcessing::sendRecord(MessageSink& sink, const ConsumedRecord& record, Cursor::Tracking* tracking)
{
    // Tested before decoding and tracking: with a limit of 3 and 3 messages sent, a fourth record
    // just sets the flag and its offset stays untracked.
    if (limitReached()) {
        m_recordsLeftAtLimit = true;
        return;
    }
    // After a cancel the record is neither decoded nor tracked.
    if (sink.isCancelled())
        return;
    TopicMessageEventDTO event;
    event.setType(TopicMessageEventDTO::TypeEnum::MESSAGE);
    // Decoded in its place in the event: a message is not moved on its way.
    model::TopicMessageDTO& message = event.emplaceMessage();
    {
        const jsonschema::DecodedTextBudget::Scope budget(m_textBudget);
        m_deserializer->deserializeInto(message, record);
    }
    bool accepted = false;
    // A filter that throws drops this one record; the exception stops here, so the rest of the
    // batch still goes out.
    try {
        accepted = (*m_filter)(message);
    } catch (...) {
        // The record was handled: the next page does not read it again.
        m_consumingStats.incFilterApplyError();
        log()->trace("Error applying filter for message {}-{}@{}", record.topic, record.partition, record.offset);
        if (tracking)
            tracking->trackOffset(record.topic, record.partition, record.offset);
        return;
    }
    if (accepted) {
        // Only the text handed on stays: what the filter drops is not charged.
        const auto chargeText = [this](const std::optional<QByteArray>& bytes, const QByteArray* text) {
            if (text)
                m_textBudget.charge(std::size_t(bytes ? bytes->size() : 0), std::size_t(text->size()));
        };
        chargeText(record.key, message.keyUtf8());
        chargeText(record.value, message.contentUtf8());
        try {
            sink.next(event);
            // Counted after next returns, so a message whose hand-on threw takes no place in the
            // page.
            ++m_sentMessages;
        } catch (...) {
            // The subscriber's failure, not the filter's: the record was read, so it is tracked.
            log()->warn("Could not hand on message {}-{}@{}: {}", record.topic, record.partition, record.offset,
                util::errorMessageOrNull(std::current_exception()));
        }
    }
    // Reached by accepted and rejected records alike: a rejected one was handled too, and leaving
    // it untracked would have it read again.
    if (tracking)
        tracking->trackOffset(record.topic, record.partition, record.offset);
}

void MessagesProcessing::sendPhase(MessageSink& sink, const QString& name)
{
    if (sink.isCancelled())
        return;
    model::TopicMessagePhaseDTO phase;
    phase.setName(name);
    TopicMessageEventDTO event;
    event.setType(TopicMessageEventDTO::TypeEnum::PHASE);
    event.setPhase(phase);
    sink.next(event);
}

void MessagesProcessing::sentConsumingInfo(MessageSink& sink, const PolledRecords& polled)
{
    if (!sink.isCancelled())
        m_consumingStats.sendConsumingEvt(sink, polled);
}

// Call this after the last record, when the tracking holds all the offsets handled for the page.
void MessagesProcessing::sendFinishEvents(MessageSink& sink, Cursor::Tracking* tracking)
{
    if (!sink.isCancelled())
        m_consumingStats.sendFinishEvent(sink, tracking);
}

} // namespace orvanta::pt::emitter
