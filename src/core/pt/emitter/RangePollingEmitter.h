#pragma once

#include "model/dto/ConsumerPosition.h"
#include "pt/emitter/AbstractEmitter.h"
#include "pt/emitter/SeekOperations.h"

#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <chrono>
#include <cstdint>

namespace orvanta::pt::emitter {

// Reads one page in passes: each pass covers, per partition, a half-open
// range of offsets sized so that the pass brings about one page.
class RangePollingEmitter : public AbstractEmitter
{
public:
    struct FromToOffset
    {
        std::int64_t from = 0;
        std::int64_t to = 0;

        friend bool operator==(const FromToOffset&, const FromToOffset&) = default;
        QString toString() const;
    };
    using PollingRange = QMap<TopicPartition, FromToOffset>;

    RangePollingEmitter(ConsumerSupplier consumerSupplier, model::ConsumerPosition consumerPosition,
        int messagesPerPage, std::shared_ptr<MessagesProcessing> messagesProcessing,
        std::shared_ptr<PollingSettings> pollingSettings, std::shared_ptr<Cursor::Tracking> cursor);

    void accept(MessageSink& sink) override;

    // The next pass's range; `previous` is absent for the first pass.
    virtual PollingRange nextPollingRange(const PollingRange* previous, const SeekOperations& seekOperations) const = 0;

    // How long the polls of a pass may bring a partition no closer to its
    // bound before the pass gives up on it (throttling waits not counted).
    void setStallTimeout(std::chrono::milliseconds timeout) { m_stallTimeout = timeout; }
    std::chrono::milliseconds stallTimeout() const;

    static QString rangeText(const PollingRange& range);

protected:
    int perPartition(qsizetype partitions) const;

private:
    struct PassPartition;

    // One pass: polls the range and sends its records as soon as their
    // sending order is settled.
    void poll(EnhancedConsumer& consumer, MessageSink& sink, const PollingRange& range);
    // Keeps the consumer's assignment where every partition of the range
    // continues where the previous pass stopped; assigns anew otherwise.
    void prepareAssignment(EnhancedConsumer& consumer, const PollingRange& range);
    // Sends the records whose place in the sending order no record still to
    // come can change.
    void sendSettled(MessageSink& sink, QList<PassPartition>& partitions, bool ascending);

    ConsumerSupplier m_consumerSupplier;
    model::ConsumerPosition m_consumerPosition;
    int m_messagesPerPage;
    std::shared_ptr<Cursor::Tracking> m_cursor;
    std::chrono::milliseconds m_stallTimeout { 0 };
    QSet<TopicPartition> m_stalled;
    // Across passes: where each assigned partition's unsent records begin,
    // the records read beyond a pass's bound (they belong to the next pass),
    // and the paused partitions.
    QMap<TopicPartition, std::int64_t> m_next;
    QMap<TopicPartition, QList<serdes::ConsumedRecord>> m_carried;
    QSet<TopicPartition> m_paused;
    // A pass ended at the page limit with records not yet sent.
    bool m_passLeftRecords = false;
};

} // namespace orvanta::pt::emitter
