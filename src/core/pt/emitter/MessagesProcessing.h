#pragma once

#include "pt/emitter/ConsumingStats.h"
#include "pt/emitter/Cursor.h"
#include "pt/emitter/MessageFilters.h"
#include "pt/emitter/PolledRecords.h"
#include "pt/jsonschema/DecodedTextBudget.h"
#include "pt/serdes/ConsumedRecord.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <cstdint>
#include <optional>

namespace orvanta::pt::emitter {

class MessageSink;

// Turns the records of each poll into the events of one query: orders,
// decodes, filters and counts them, stops at the page limit and records the
// handled offsets in the page's tracking. The text the messages it hands on
// decode beyond their bytes comes out of one budget: the page's, or with no
// limit (a tail), each poll's.
class MessagesProcessing
{
public:
    MessagesProcessing(ConsumingStats consumingStats, Cursor::Deserializer deserializer, MessageFilter filter,
        std::optional<int> limit, bool ascendingSortBeforeSend);

    void send(MessageSink& sink, const QList<serdes::ConsumedRecord>& records, Cursor::Tracking* tracking);
    // As send, for records that are already in sending order.
    void sendInOrder(MessageSink& sink, const QList<serdes::ConsumedRecord>& records, Cursor::Tracking* tracking);
    // As sendInOrder, for one record.
    void sendRecord(MessageSink& sink, const serdes::ConsumedRecord& record, Cursor::Tracking* tracking);
    bool ascendingSortBeforeSend() const { return m_ascendingSortBeforeSend; }
    bool limitReached() const { return m_limit && m_sentMessages >= *m_limit; }
    // True once a record was passed over because the page was full: it was
    // read but not handled, so the next page has to show it.
    bool recordsLeftAtLimit() const { return m_recordsLeftAtLimit; }
    void sendPhase(MessageSink& sink, const QString& name);
    void sentConsumingInfo(MessageSink& sink, const PolledRecords& polled);
    void sendFinishEvents(MessageSink& sink, Cursor::Tracking* tracking);

    // Per partition by offset (ascending or descending), the partitions merged
    // by the timestamps of their first remaining records.
    static QList<serdes::ConsumedRecord> sortForSending(const QList<serdes::ConsumedRecord>& records, bool ascending);

    const ConsumingStats& consumingStats() const { return m_consumingStats; }
    std::int64_t sentMessages() const { return m_sentMessages; }

private:
    ConsumingStats m_consumingStats;
    Cursor::Deserializer m_deserializer;
    MessageFilter m_filter;
    std::optional<int> m_limit;
    bool m_ascendingSortBeforeSend;
    std::int64_t m_sentMessages = 0;
    bool m_recordsLeftAtLimit = false;
    jsonschema::DecodedTextBudget m_textBudget;
};

} // namespace orvanta::pt::emitter
