#pragma once

#include "pt/emitter/MessageSink.h"
#include "pt/emitter/RateLimiter.h"

#include <memory>
#include <optional>

namespace orvanta::pt::emitter {

// Passes at most `eventsPerSecond` events on. A message waits for its permit
// on the emitting thread, so the emitter polls no faster than messages can be
// passed on and nothing piles up; a phase or totals event that finds no
// permit is kept, the newest of its kind replacing the older, and passed on
// before the next message.
class RateLimitedSink : public MessageSink
{
public:
    RateLimitedSink(MessageSink& inner, double eventsPerSecond);
    RateLimitedSink(MessageSink& inner, std::shared_ptr<RateLimiter> limiter);

    void next(const model::TopicMessageEventDTO& event) override;
    void complete() override { m_inner.complete(); }
    void error(std::exception_ptr failure) override { m_inner.error(failure); }
    bool isCancelled() const override { return m_inner.isCancelled(); }

private:
    void pass(const model::TopicMessageEventDTO& event);

    MessageSink& m_inner;
    std::shared_ptr<RateLimiter> m_limiter;
    std::optional<model::TopicMessageEventDTO> m_pendingPhase;
    std::optional<model::TopicMessageEventDTO> m_pendingConsuming;
};

} // namespace orvanta::pt::emitter
