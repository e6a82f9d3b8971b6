#pragma once

#include <QtCore/QString>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace orvanta::common::concurrent {

// The interrupt flag of one thread. C++ threads cannot be interrupted, so
// long work checks the flag (or sleeps through VeThreadUtils::sleep, which
// wakes up on it).
class InterruptFlag
{
public:
    void interrupt();
    bool isSet() const;
    // Clears the flag and answers whether it was set.
    bool testAndClear();
    // Waits up to the given time; true when interrupted (the flag is cleared).
    bool waitFor(std::chrono::milliseconds time);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_set = false;
};

// Thrown by VeThreadUtils::checkInterrupted when the current thread was interrupted.
class InterruptedException : public std::runtime_error
{
public:
    InterruptedException()
        : std::runtime_error("Interrupted")
    { }
};

class VeThreadUtils
{
public:
    // Sleeps the whole milliseconds of the duration (fractions are dropped).
    // An interruption ends the sleep early; it is swallowed and the flag cleared.
    template <typename Rep, typename Period> static void sleep(std::chrono::duration<Rep, Period> duration)
    {
        sleepMillis(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
    }
    static void sleepMillis(qint64 milliseconds);

    // The interrupt flag of the calling thread.
    static std::shared_ptr<InterruptFlag> currentInterruptFlag();
    static bool isInterrupted();
    // Throws InterruptedException (clearing the flag) when the thread was interrupted.
    static void checkInterrupted();

    // The logical name of the calling thread (the system name is cut to 15 bytes on Linux).
    static QString currentThreadName();
    static void setCurrentThreadName(const QString& name);
};

} // namespace orvanta::common::concurrent
