/*
 * Holds the process-wide executors and takes them down in a fixed order at exit. Each pool is
 * first asked to finish, then forced, with a time limit on both waits, so stuck work delays the
 * exit but cannot block it.
 */
#include "common/concurrent/VeExecutorService.h"

#include "common/concurrent/FallbackExceptionHandler.h"
#include "common/concurrent/NamedRunnable.h"
#include "common/concurrent/UiThread.h"
#include "common/logging/Logger.h"

#include <QtCore/QThread>
#include <stdexcept>

namespace orvanta::common::concurrent {

namespace {
// How long a wait lasted, as the log says it: "One minute", "5 seconds", "250 ms".
QString spokenWait(std::chrono::milliseconds wait)
{
    const qint64 ms = wait.count();
    const auto counted = [](qint64 amount, const char* one, const char* unit) {
        return amount == 1 ? QString::fromLatin1(one) : QStringLiteral("%1 %2").arg(amount).arg(QLatin1String(unit));
    };
    // Whole minutes are tried before whole seconds: 60000 gives "One minute", 90000 gives "90
    // seconds", 1500 gives "1500 ms". Zero fails both tests and gives "0 ms".
    if (ms > 0 && ms % 60000 == 0)
        return counted(ms / 60000, "One minute", "minutes");
    if (ms > 0 && ms % 1000 == 0)
        return counted(ms / 1000, "One second", "seconds");
    return QStringLiteral("%1 ms").arg(ms);
}

ThreadPoolExecutor::UncaughtHandler poolHandler()
{
    // Every pool thread has a handler of its own, without a filter.
    auto handler = std::make_shared<FallbackExceptionHandler>();
    // The handler is held by a shared_ptr because a std::function must be copyable; its copies
    // share one handler.
    return [handler](const QString& threadName, std::exception_ptr error) {
        handler->uncaughtException(FallbackExceptionHandler::describeThread(threadName), error);
    };
}
} // namespace

VeExecutorService& VeExecutorService::instance()
{
    // Never destroyed: work that is stuck at exit must not hang the process
    // in a static destructor.
    static VeExecutorService* service = new VeExecutorService();
    return *service;
}

VeExecutorService::VeExecutorService()
    : m_scheduledExecutorService(std::make_unique<ScheduledExecutor>(1, QStringLiteral("pool-1-thread-1")))
    , m_executorService(ThreadPoolExecutor::cached(QStringLiteral("Orvanta CachedThreadPool"), poolHandler()))
    , m_lowPriorityExecutorService(
          ThreadPoolExecutor::cached(QStringLiteral("Orvanta LowPriorityCachedThreadPool"), poolHandler()))
    , m_timer(std::make_unique<ScheduledExecutor>(1, QStringLiteral("nonGuiTimer")))
{ }

void VeExecutorService::executeInterruptableTask(std::function<void()> task, const QString& name)
{
    // The pool sets its own thread name before each job, so this name does not carry over to the
    // next one.
    m_lowPriorityExecutorService->execute(NamedRunnable(name, std::move(task)));
}

void VeExecutorService::startRemoteThread(QThread* thread)
{
    if (m_remoteThread != nullptr) {
        throw std::logic_error("Tele thread is already attached");
    }
    // Only a plain pointer is kept; the thread is never deleted here.
    m_remoteThread = thread;
    thread->start();
}

void VeExecutorService::stopRemoteThread()
{
    if (m_remoteThread != nullptr) {
        // This only sets a flag that the thread has to poll, and nothing here waits for it to end.
        m_remoteThread->requestInterruption();
        m_remoteThread = nullptr;
    }
}

void VeExecutorService::setShutdownTimeouts(std::chrono::milliseconds graceful, std::chrono::milliseconds forced)
{
    m_graceful = graceful;
    m_forced = forced;
}

// The UI flag comes first, or workers blocked in runAndWait() could use up the waits below. By
// default each of the three waits takes at most 5 + 2 seconds, 21 in all; the timer is stopped
// without a wait.
void VeExecutorService::shutdownEverything()
{
    // Workers waiting for the application thread stop waiting from here on.
    UiThread::beginShutdown();
    stopRemoteThread();
    gracefullyShutdown(*m_executorService, m_graceful, m_forced);
    gracefullyShutdown(*m_lowPriorityExecutorService, m_graceful, m_forced);
    gracefullyShutdown(*m_scheduledExecutorService, m_graceful, m_forced);
    m_timer->shutdownNow();
}

void VeExecutorService::gracefullyShutdown(
    Executor& executor, std::chrono::milliseconds graceful, std::chrono::milliseconds forced)
{
    // Has to come before the wait, since a thread pool counts as terminated only once it is shut
    // down.
    executor.shutdown();
    if (executor.awaitTermination(graceful)) {
        return;
    }
    log()->debug(
        "{} passed, {} still not completed. Trying forced shutdown.", spokenWait(graceful), executor.toString());
    // Drops queued jobs and sets the interrupt flags of running ones, which helps only where the
    // work checks its flag.
    executor.shutdownNow();
    if (executor.awaitTermination(forced)) {
        // The forced wait ends as soon as the work has stopped.
        log()->debug("Forced shutdown of {} worked.", executor.toString());
    } else {
        log()->error("{} did not terminate", executor.toString());
    }
}

} // namespace orvanta::common::concurrent
