#pragma once

#include <chrono>
#include <functional>
#include <mutex>

namespace orvanta::pt::emitter {

// Permits per second, granted smoothly: a request is granted as soon as the
// requests before it are paid for, and its own cost delays the requests after
// it. So one large request passes at once and the next one waits for it; over
// time the acquired permits stay at the rate. Safe for concurrent use.
class RateLimiter
{
public:
    using Clock = std::chrono::steady_clock;
    using Sleeper = std::function<void(Clock::duration)>;

    explicit RateLimiter(double permitsPerSecond);

    double rate() const { return m_rate; }

    // Blocks until the permits are granted; returns the seconds waited. The
    // wait is cut short (the permits stay paid for) once `cancelled` answers true;
    // it is asked about every 100 ms.
    double acquire(double permits, const std::function<bool()>& cancelled = {});

    // Grants the permits only when that needs no wait.
    bool tryAcquire(double permits = 1.0);

    // For tests: the clock and the sleep that acquire uses.
    void setClockForTesting(std::function<Clock::time_point()> now, Sleeper sleeper);

private:
    Clock::time_point now() const;
    // Reserves the permits and returns when they may be used.
    Clock::time_point reserve(double permits);

    double m_rate;
    mutable std::mutex m_mutex;
    Clock::time_point m_nextFree {};
    bool m_started = false;
    std::function<Clock::time_point()> m_now;
    Sleeper m_sleeper;
};

} // namespace orvanta::pt::emitter
