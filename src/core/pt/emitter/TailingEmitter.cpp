/*
 * Streams records to a sink for as long as the sink is not cancelled. accept obtains a consumer,
 * positions it through assignAndSeek, then alternates between polling and sending. Cancellation is
 * checked between rounds, so a poll under way finishes first and its records are still sent.
 */
#include "pt/emitter/TailingEmitter.h"

#include "common/logging/Logger.h"
#include "pt/emitter/MessageSink.h"
#include "pt/emitter/SeekOperations.h"

namespace orvanta::pt::emitter {

TailingEmitter::TailingEmitter(ConsumerSupplier consumerSupplier, model::ConsumerPosition consumerPosition,
    std::shared_ptr<MessagesProcessing> messagesProcessing, std::shared_ptr<PollingSettings> pollingSettings)
    : AbstractEmitter(std::move(messagesProcessing), std::move(pollingSettings))
    , m_consumerSupplier(std::move(consumerSupplier))
    , m_consumerPosition(std::move(consumerPosition))
{ }

// The end offsets are the base and the seek offsets replace them where present. A partition at end
// 100 without a seek offset is therefore still assigned, at 100, instead of being dropped.
void TailingEmitter::assignAndSeek(EnhancedConsumer& consumer)
{
    const SeekOperations seekOperations = SeekOperations::create(consumer, m_consumerPosition);
    QMap<TopicPartition, std::int64_t> starts = seekOperations.offsetsInfo().endOffsets();
    const auto& seek = seekOperations.getOffsetsForSeek();
    for (auto it = seek.cbegin(); it != seek.cend(); ++it)
        starts.insert(it.key(), it.value());
    consumer.assign(starts);
}

void TailingEmitter::accept(MessageSink& sink)
{
    log()->debug("Starting tailing polling for {}", m_consumerPosition.toString());
    try {
        // Created inside the try block so that a failure to connect or seek also reaches the sink
        // as an error.
        std::unique_ptr<EnhancedConsumer> consumer = m_consumerSupplier();
        assignAndSeek(*consumer);
        while (!sink.isCancelled()) {
            m_messagesProcessing->sendPhase(sink, QStringLiteral("Polling"));
            const PolledRecords polled = poll(sink, *consumer);
            m_messagesProcessing->send(sink, polled.records(), nullptr);
        }
        sink.complete();
        log()->debug("Tailing finished");
        consumer->close();
    } catch (const std::exception& failure) {
        log()->error("Error consuming {}: {}", m_consumerPosition.toString(), failure.what());
        sink.error(std::current_exception());
    }
}

} // namespace orvanta::pt::emitter
