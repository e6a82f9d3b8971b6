#pragma once

#include "common/concurrent/ScheduledExecutor.h"
#include "common/concurrent/ThreadPoolExecutor.h"

#include <chrono>
#include <memory>

class QThread;

namespace orvanta::common::concurrent {

// The process-wide pools that are not tied to background tasks: a scheduler
// with one thread, two cached pools ("Orvanta CachedThreadPool" and "Orvanta
// LowPriorityCachedThreadPool") whose uncaught exceptions reach a
// FallbackExceptionHandler, the timer "nonGuiTimer" and the attached
// single-instance listener thread.
class VeExecutorService
{
public:
    static VeExecutorService& instance();

    ThreadPoolExecutor& getExecutorService() { return *m_executorService; }
    ThreadPoolExecutor& getLowPriorityExecutorService() { return *m_lowPriorityExecutorService; }
    ScheduledExecutor& getScheduledExecutorService() { return *m_scheduledExecutorService; }
    ScheduledExecutor& getTimer() { return *m_timer; }

    // Runs the job on the low-priority pool under the given thread name.
    void executeInterruptableTask(std::function<void()> task, const QString& name);

    // Attaches and starts the listener thread; throws std::logic_error
    // "Tele thread is already attached" when one is attached.
    void startRemoteThread(QThread* thread);
    // Asks the attached thread to stop (QThread::requestInterruption) and detaches it.
    void stopRemoteThread();
    QThread* remoteThread() const { return m_remoteThread; }

    // Stops everything in order: the listener thread, the cached pool, the
    // low-priority pool, the scheduler, the timer. Each is given the time
    // limits below; work that does not stop is logged and left behind.
    void shutdownEverything();
    // 5 s orderly, then 2 s forced, by default: work stuck in a call that
    // ignores interrupts keeps the closed program alive that long per pool,
    // not two minutes.
    void setShutdownTimeouts(std::chrono::milliseconds graceful, std::chrono::milliseconds forced);
    std::chrono::milliseconds gracefulTimeout() const { return m_graceful; }
    std::chrono::milliseconds forcedTimeout() const { return m_forced; }

    // Orderly shutdown of one executor: wait up to `graceful`, then force and
    // wait up to `forced`; by default one minute each. The log says how long
    // the orderly wait was and whether the forced one worked.
    static void gracefullyShutdown(Executor& executor, std::chrono::milliseconds graceful = std::chrono::minutes(1),
        std::chrono::milliseconds forced = std::chrono::minutes(1));

private:
    VeExecutorService();

    std::unique_ptr<ScheduledExecutor> m_scheduledExecutorService;
    std::unique_ptr<ThreadPoolExecutor> m_executorService;
    std::unique_ptr<ThreadPoolExecutor> m_lowPriorityExecutorService;
    std::unique_ptr<ScheduledExecutor> m_timer;
    QThread* m_remoteThread = nullptr;
    std::chrono::milliseconds m_graceful { 5000 };
    std::chrono::milliseconds m_forced { 2000 };
};

} // namespace orvanta::common::concurrent
