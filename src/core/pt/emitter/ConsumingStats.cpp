/*
 * Adds each poll's bytes, records and time to one query's running totals and emits them to the
 * sink: a consuming event per poll, and a done event that can carry the next page's cursor id.
 */
#include "pt/emitter/ConsumingStats.h"

#include "pt/emitter/MessageSink.h"

namespace orvanta::pt::emitter {

using model::TopicMessageEventDTO;

void ConsumingStats::sendConsumingEvt(MessageSink& sink, const PolledRecords& polled)
{
    m_bytes += polled.bytes();
    m_records += polled.count();
    // Each poll is cut to whole milliseconds before it is added, so a poll of 0.9 ms adds 0.
    m_elapsedMs += std::chrono::duration_cast<std::chrono::milliseconds>(polled.elapsed()).count();
    TopicMessageEventDTO event;
    event.setType(TopicMessageEventDTO::TypeEnum::CONSUMING);
    event.setConsuming(createConsumingStats());
    sink.next(event);
}

void ConsumingStats::sendFinishEvent(MessageSink& sink, Cursor::Tracking* tracking)
{
    // Registered before the event is built: if registerCursor throws, no done event goes out.
    // Without a tracking the event has no cursor.
    std::optional<QString> cursorId;
    if (tracking)
        cursorId = tracking->registerCursor();
    TopicMessageEventDTO event;
    event.setType(TopicMessageEventDTO::TypeEnum::DONE);
    event.setConsuming(createConsumingStats());
    if (cursorId) {
        model::TopicMessageNextPageCursorDTO cursor;
        cursor.setId(*cursorId);
        event.setCursor(cursor);
    }
    sink.next(event);
}

model::TopicMessageConsumingDTO ConsumingStats::createConsumingStats() const
{
    model::TopicMessageConsumingDTO stats;
    stats.setBytesConsumed(m_bytes);
    stats.setElapsedMs(m_elapsedMs);
    stats.setIsCancelled(false);
    stats.setMessagesConsumed(m_records);
    stats.setFilterApplyErrors(m_filterApplyErrors);
    return stats;
}

} // namespace orvanta::pt::emitter
