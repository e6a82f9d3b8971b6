/*
 * Gives emitters their shared steps: poll and report, then finish and complete.
 */
#include "pt/emitter/AbstractEmitter.h"

#include "pt/emitter/MessageSink.h"

namespace orvanta::pt::emitter {

AbstractEmitter::AbstractEmitter(
    std::shared_ptr<MessagesProcessing> messagesProcessing, std::shared_ptr<PollingSettings> pollingSettings)
    : m_messagesProcessing(std::move(messagesProcessing))
    , m_pollingSettings(pollingSettings ? std::move(pollingSettings)
                                        : std::make_shared<PollingSettings>(std::chrono::milliseconds(1000), nullptr))
{ }

PolledRecords AbstractEmitter::poll(MessageSink& sink, EnhancedConsumer& consumer)
{
    PolledRecords polled
        = consumer.pollEnhanced(m_pollingSettings->getPollTimeout(), [&sink] { return sink.isCancelled(); });
    m_messagesProcessing->sentConsumingInfo(sink, polled);
    return polled;
}

void AbstractEmitter::sendFinishStatsAndCompleteSink(MessageSink& sink, Cursor::Tracking* tracking)
{
    // The finish events must go out before the sink is completed.
    m_messagesProcessing->sendFinishEvents(sink, tracking);
    sink.complete();
}

} // namespace orvanta::pt::emitter
