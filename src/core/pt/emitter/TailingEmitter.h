#pragma once

#include "model/dto/ConsumerPosition.h"
#include "pt/emitter/AbstractEmitter.h"

namespace orvanta::pt::emitter {

// Follows a topic live from the end of every partition until the subscriber
// cancels: no page, no bound, no cursor, no DONE event.
class TailingEmitter : public AbstractEmitter
{
public:
    TailingEmitter(ConsumerSupplier consumerSupplier, model::ConsumerPosition consumerPosition,
        std::shared_ptr<MessagesProcessing> messagesProcessing, std::shared_ptr<PollingSettings> pollingSettings);

    void accept(MessageSink& sink) override;
    void assignAndSeek(EnhancedConsumer& consumer);

private:
    ConsumerSupplier m_consumerSupplier;
    model::ConsumerPosition m_consumerPosition;
};

} // namespace orvanta::pt::emitter
