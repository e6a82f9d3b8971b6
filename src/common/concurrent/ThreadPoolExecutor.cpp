/*
 * Hands each job to a QThreadPool and keeps its own count and lists beside it, since shutdown
 * needs to know which jobs wait and which threads run one. A job passes from enqueue() through the
 * pool to runJob(), which works on the shared Core and not on the executor, so late work still
 * finds its state. The Core's mutex guards the shutdown mark, the pending count and both sets.
 * Waiting for the end makes sense only after shutdown() or shutdownNow().
 */
#include "common/concurrent/ThreadPoolExecutor.h"

#include "common/exception/CausedException.h"
#include "common/logging/Logger.h"

#include <QtCore/QThreadPool>
#include <climits>

namespace orvanta::common::concurrent {

struct ThreadPoolExecutor::Job
{
    std::function<void()> work;
    bool reportUncaught = true;
    bool dropped = false;
};

ThreadPoolExecutor::ThreadPoolExecutor(Options options)
    : m_core(std::make_shared<Core>())
    , m_pool(std::make_unique<QThreadPool>())
{
    m_core->options = std::move(options);
    m_pool->setMaxThreadCount(m_core->options.maxThreads);
    // QThreadPool never expires idle threads when the timeout is negative, which is what the -1
    // from fixed() relies on.
    m_pool->setExpiryTimeout(int(m_core->options.keepAlive.count()));
}

ThreadPoolExecutor::~ThreadPoolExecutor()
{
    shutdownNow();
    // Destroying a QThreadPool waits for its threads without a limit, hence the bounded wait here
    // first.
    if (!awaitTermination(std::chrono::milliseconds(2000))) {
        // Work that does not end must not hang the process at exit: the pool
        // is left behind (its threads keep what they need alive).
        logging::logger("ThreadPoolExecutor")->error("{} did not terminate", toString());
        (void)m_pool.release();
    }
}

std::unique_ptr<ThreadPoolExecutor> ThreadPoolExecutor::cached(const QString& threadName, UncaughtHandler handler)
{
    Options options;
    options.threadName = threadName;
    options.maxThreads = INT_MAX / 2;
    options.keepAlive = std::chrono::milliseconds(60000);
    options.uncaughtHandler = std::move(handler);
    options.description = threadName;
    return std::make_unique<ThreadPoolExecutor>(std::move(options));
}

std::unique_ptr<ThreadPoolExecutor> ThreadPoolExecutor::fixed(int threads, const QString& description)
{
    Options options;
    options.maxThreads = threads;
    options.description = description;
    // Fixed pools keep their threads.
    options.keepAlive = std::chrono::milliseconds(-1);
    return std::make_unique<ThreadPoolExecutor>(std::move(options));
}

void ThreadPoolExecutor::execute(std::function<void()> job)
{
    enqueue(std::move(job), true);
}

void ThreadPoolExecutor::enqueue(std::function<void()> work, bool reportUncaught)
{
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->reportUncaught = reportUncaught;
    {
        // Checking for shutdown and counting the job are one step under the lock, so no job slips
        // in after shutdown() has returned. A rejected job is neither counted nor run.
        std::lock_guard lock(m_core->mutex);
        if (m_core->shutdown) {
            throw RejectedExecutionException(
                QString(QStringLiteral("Executor was shut down: ") + toString()).toStdString());
        }
        ++m_core->pending;
        m_core->queued.insert(job);
    }
    // Started outside the lock, so shutdownNow() can come in between and clear the pool before
    // this job reaches it; the job's dropped mark then makes runJob() return without running it.
    m_pool->start([core = m_core, job] { runJob(core, job); });
}

void ThreadPoolExecutor::runJob(const std::shared_ptr<Core>& core, const std::shared_ptr<Job>& job)
{
    auto flag = VeThreadUtils::currentInterruptFlag();
    {
        // Leaving the queue and registering the flag happen under one lock: shutdownNow() finds a
        // job either queued, and drops it, or running, and interrupts it.
        std::lock_guard lock(core->mutex);
        core->queued.erase(job);
        if (job->dropped) {
            return;
        }
        core->runningFlags.insert(flag);
    }
    if (!core->options.threadName.isEmpty()) {
        VeThreadUtils::setCurrentThreadName(core->options.threadName);
    }
    try {
        job->work();
    } catch (...) {
        const auto error = std::current_exception();
        const QString thread = VeThreadUtils::currentThreadName();
        if (job->reportUncaught && core->options.uncaughtHandler) {
            // An exception from the handler is swallowed so that the bookkeeping below still runs;
            // otherwise pending would never reach zero.
            try {
                core->options.uncaughtHandler(thread, error);
            } catch (...) { }
        } else {
            logging::logger("ThreadPoolExecutor")
                ->error("Uncaught exception occurred in {}: {}", thread, exception::ExceptionText::details(error));
        }
    }
    // Frees what the job captured before pending falls, so those objects are gone once
    // awaitTermination() answers true.
    job->work = nullptr;
    {
        std::lock_guard lock(core->mutex);
        core->runningFlags.erase(flag);
        --core->pending;
    }
    // A worker starts each job without an interrupt left over from the last.
    flag->testAndClear();
    core->condition.notify_all();
}

void ThreadPoolExecutor::shutdown()
{
    std::lock_guard lock(m_core->mutex);
    m_core->shutdown = true;
}

void ThreadPoolExecutor::shutdownNow()
{
    std::lock_guard lock(m_core->mutex);
    m_core->shutdown = true;
    for (const auto& job : m_core->queued) {
        // Dropped jobs stay in the set, so a second call must not count them again. With one job
        // running and two queued, pending goes from 3 to 1 and stays 1 on the next call.
        if (!job->dropped) {
            job->dropped = true;
            --m_core->pending;
        }
    }
    for (const auto& flag : m_core->runningFlags) {
        flag->interrupt();
    }
    m_core->condition.notify_all();
    m_pool->clear();
}

bool ThreadPoolExecutor::awaitTermination(std::chrono::milliseconds time)
{
    std::unique_lock lock(m_core->mutex);
    // Before a shutdown this waits the full time and answers false, even when the pool is idle.
    return m_core->condition.wait_for(lock, time, [this] { return m_core->shutdown && m_core->pending == 0; });
}

bool ThreadPoolExecutor::isShutdown() const
{
    std::lock_guard lock(m_core->mutex);
    return m_core->shutdown;
}

bool ThreadPoolExecutor::isTerminated() const
{
    std::lock_guard lock(m_core->mutex);
    return m_core->shutdown && m_core->pending == 0;
}

int ThreadPoolExecutor::pendingCount() const
{
    std::lock_guard lock(m_core->mutex);
    return m_core->pending;
}

int ThreadPoolExecutor::busyThreadCount() const
{
    return m_pool->activeThreadCount();
}

// Must not take the mutex: enqueue() calls this while holding it. The options are set only in the
// constructor.
QString ThreadPoolExecutor::toString() const
{
    return QStringLiteral("ThreadPoolExecutor[") + m_core->options.description + QStringLiteral("]");
}

} // namespace orvanta::common::concurrent
