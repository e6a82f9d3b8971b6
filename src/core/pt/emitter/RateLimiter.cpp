/*
 * Tracks the rate with a single point in time, the moment when all permits granted so far are paid
 * for. A request is granted at that point, or now if it has passed, and moves it on by its own
 * cost. The lock covers this bookkeeping but not the sleep, so waiting threads queue up by their
 * reserved times.
 */
#include "pt/emitter/RateLimiter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <thread>

namespace orvanta::pt::emitter {

namespace {

RateLimiter::Clock::duration secondsToDuration(double seconds)
{
    // Saturate: a permit count at an unlimited rate costs nothing, a huge one
    // at a tiny rate must not overflow the clock.
    constexpr double maxSeconds = 1.0e9;
    const double bounded = std::clamp(seconds, 0.0, maxSeconds);
    return std::chrono::duration_cast<RateLimiter::Clock::duration>(std::chrono::duration<double>(bounded));
}

} // namespace

RateLimiter::RateLimiter(double permitsPerSecond)
    : m_rate(permitsPerSecond)
{
    // Negated so that NaN, for which every comparison is false, is refused along with zero and
    // negative rates.
    if (!(permitsPerSecond > 0.0) || std::isnan(permitsPerSecond))
        throw std::invalid_argument("rate must be positive");
}

RateLimiter::Clock::time_point RateLimiter::now() const
{
    return m_now ? m_now() : Clock::now();
}

void RateLimiter::setClockForTesting(std::function<Clock::time_point()> now, Sleeper sleeper)
{
    std::lock_guard lock(m_mutex);
    m_now = std::move(now);
    m_sleeper = std::move(sleeper);
    // A time taken from the former clock means nothing on the new one, so the next request starts
    // afresh.
    m_started = false;
}

RateLimiter::Clock::time_point RateLimiter::reserve(double permits)
{
    const Clock::time_point current = now();
    // Idle time is not saved up: after a long pause, one request passes at once and the next one
    // waits for its cost.
    if (!m_started || m_nextFree < current) {
        m_nextFree = current;
        m_started = true;
    }
    // The caller gets the time before its own cost is added. At 100 permits per second, 50 permits
    // asked for at 0 s are granted at once and move the point to 0.5 s; a request at 0.1 s is then
    // granted at 0.5 s.
    const Clock::time_point grantedAt = m_nextFree;
    m_nextFree += secondsToDuration(permits / m_rate);
    return grantedAt;
}

double RateLimiter::acquire(double permits, const std::function<bool()>& cancelled)
{
    Clock::time_point grantedAt;
    Sleeper sleeper;
    {
        std::lock_guard lock(m_mutex);
        // A negative count is taken as zero, so it cannot move the point back and give permits
        // away.
        grantedAt = reserve(std::max(permits, 0.0));
        sleeper = m_sleeper;
    }
    const Clock::time_point start = now();
    if (grantedAt <= start)
        return 0.0;
    constexpr auto slice = std::chrono::milliseconds(100);
    Clock::time_point current = start;
    while (current < grantedAt) {
        if (cancelled && cancelled())
            break;
        // Short slices let a cancellation be noticed during a long wait. The clock is read again
        // after each one, so a sleep that ends early just leads to another.
        const Clock::duration step = std::min<Clock::duration>(grantedAt - current, slice);
        if (sleeper)
            sleeper(step);
        else
            std::this_thread::sleep_for(step);
        current = now();
    }
    // Capped at the granted time, so that oversleeping is not reported as waiting; after a
    // cancellation it is the time actually spent.
    return std::chrono::duration<double>(std::min(current, grantedAt) - start).count();
}

bool RateLimiter::tryAcquire(double permits)
{
    std::lock_guard lock(m_mutex);
    const Clock::time_point current = now();
    // Check and reservation happen under one lock, so two threads cannot both take the same free
    // moment. A refusal reserves nothing and delays nobody.
    if (m_started && m_nextFree > current)
        return false;
    reserve(permits);
    return true;
}

} // namespace orvanta::pt::emitter
