/*
 * Keeps the counters of a query and the calls that turn them into events. sendConsumingEvt adds a
 * poll before it reports, while sendFinishEvent adds nothing and repeats the totals reached so
 * far, so a snapshot covers whatever was counted before it.
 */
#pragma once

#include "model/dto/TopicMessageConsumingDTO.h"
#include "pt/emitter/Cursor.h"
#include "pt/emitter/PolledRecords.h"

#include <cstdint>

namespace orvanta::pt::emitter {

class MessageSink;

// The running totals of one query.
class ConsumingStats
{
public:
    void sendConsumingEvt(MessageSink& sink, const PolledRecords& polled);
    // Registers the next page's cursor when a tracking is given.
    void sendFinishEvent(MessageSink& sink, Cursor::Tracking* tracking);
    // Sends nothing itself: the new count shows up in the next event.
    void incFilterApplyError() { ++m_filterApplyErrors; }
    model::TopicMessageConsumingDTO createConsumingStats() const;

    std::int64_t bytes() const { return m_bytes; }
    std::int32_t records() const { return m_records; }
    std::int64_t elapsedMs() const { return m_elapsedMs; }
    std::int32_t filterApplyErrors() const { return m_filterApplyErrors; }

private:
    std::int64_t m_bytes = 0;
    std::int32_t m_records = 0;
    std::int64_t m_elapsedMs = 0;
    std::int32_t m_filterApplyErrors = 0;
};

} // namespace orvanta::pt::emitter
