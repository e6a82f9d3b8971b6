#pragma once

#include <chrono>
#include <functional>

namespace orvanta::common::concurrent {

// Reaching the application thread (the thread of QCoreApplication) from any thread.
class UiThread
{
public:
    // True on the application thread (and when there is no application object).
    static bool isUiThread();
    // Queues the job on the application thread and returns at once; without an
    // application object the job runs at once on the calling thread.
    static void post(std::function<void()> job);
    // Queues the job after the delay (whole milliseconds).
    static void postAfter(std::chrono::milliseconds delay, std::function<void()> job);
    // Runs the job on the application thread and waits until it has run. On the
    // application thread it runs at once. The wait ends without the job having
    // run when shutdown has begun (the job may still run later), so a worker
    // never stays blocked on an application thread that waits for it.
    // Answers whether the job ran.
    static bool runAndWait(std::function<void()> job);

    // Marks the start of the application's shutdown (see runAndWait).
    static void beginShutdown();
    static bool isShuttingDown();
    static void resetShutdownForTests();
};

} // namespace orvanta::common::concurrent
