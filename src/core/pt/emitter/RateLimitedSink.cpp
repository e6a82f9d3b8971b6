/*
 * Puts a rate limit in front of another sink, treating events in two ways: phase and totals events
 * go out only if a permit is free and otherwise wait in one slot per kind, while the others block
 * for their permit after the slots are emptied. The inner sink is held by reference and must
 * outlive this one.
 */
#include "pt/emitter/RateLimitedSink.h"

namespace orvanta::pt::emitter {

using Type = model::TopicMessageEventDTO::TypeEnum;

RateLimitedSink::RateLimitedSink(MessageSink& inner, double eventsPerSecond)
    : RateLimitedSink(inner, std::make_shared<RateLimiter>(eventsPerSecond))
{ }

RateLimitedSink::RateLimitedSink(MessageSink& inner, std::shared_ptr<RateLimiter> limiter)
    : m_inner(inner)
    , m_limiter(std::move(limiter))
{ }

void RateLimitedSink::pass(const model::TopicMessageEventDTO& event)
{
    // Cancellation ends the wait early, so it is checked again before the event is passed on.
    m_limiter->acquire(1, [this] { return m_inner.isCancelled(); });
    if (!m_inner.isCancelled())
        m_inner.next(event);
}

void RateLimitedSink::next(const model::TopicMessageEventDTO& event)
{
    const std::optional<Type> type = event.getType();
    // An event without a type equals neither of the two and takes the waiting path below.
    if (type == Type::PHASE || type == Type::CONSUMING) {
        std::optional<model::TopicMessageEventDTO>& pending = type == Type::PHASE ? m_pendingPhase : m_pendingConsuming;
        // Stored before the permit is asked for, so a newer event replaces a waiting one even when
        // there is no permit: of three phases in a row without permits, the third survives.
        pending = event;
        if (m_limiter->tryAcquire()) {
            m_inner.next(*pending);
            pending.reset();
        }
        return;
    }
    // Each kept event pays for its own permit, so a message behind two of them needs three.
    if (m_pendingPhase) {
        pass(*m_pendingPhase);
        m_pendingPhase.reset();
    }
    if (m_pendingConsuming) {
        pass(*m_pendingConsuming);
        m_pendingConsuming.reset();
    }
    pass(event);
}

} // namespace orvanta::pt::emitter
