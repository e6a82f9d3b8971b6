#pragma once

#include "pt/emitter/Cursor.h"
#include "pt/emitter/EnhancedConsumer.h"
#include "pt/emitter/MessagesProcessing.h"
#include "pt/emitter/PollingSettings.h"

#include <functional>
#include <memory>

namespace orvanta::pt::emitter {

class MessageSink;

// The base of the emitters: one query's processing and its cluster's polling
// settings. `accept` runs the whole query on the calling thread.
class AbstractEmitter
{
public:
    using ConsumerSupplier = std::function<std::unique_ptr<EnhancedConsumer>()>;

    AbstractEmitter(
        std::shared_ptr<MessagesProcessing> messagesProcessing, std::shared_ptr<PollingSettings> pollingSettings);
    virtual ~AbstractEmitter() = default;

    virtual void accept(MessageSink& sink) = 0;

protected:
    // One poll, followed by one CONSUMING event.
    PolledRecords poll(MessageSink& sink, EnhancedConsumer& consumer);
    void sendFinishStatsAndCompleteSink(MessageSink& sink, Cursor::Tracking* tracking);

    std::shared_ptr<MessagesProcessing> m_messagesProcessing;
    std::shared_ptr<PollingSettings> m_pollingSettings;
};

} // namespace orvanta::pt::emitter
