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
    : m_options(std::move(options))
    , m_pool(std::make_unique<QThreadPool>())
{
    m_pool->setMaxThreadCount(m_options.maxThreads);
    m_pool->setExpiryTimeout(int(m_options.keepAlive.count()));
}

ThreadPoolExecutor::~ThreadPoolExecutor()
{
    shutdownNow();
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
        std::lock_guard lock(m_mutex);
        if (m_shutdown) {
            throw RejectedExecutionException(QString(QStringLiteral("Executor was shut down: ") + toString()).toStdString());
        }
        ++m_pending;
        m_queued.insert(job);
    }
    m_pool->start([this, job] { runJob(job); });
}

void ThreadPoolExecutor::runJob(const std::shared_ptr<Job>& job)
{
    auto flag = VeThreadUtils::currentInterruptFlag();
    {
        std::lock_guard lock(m_mutex);
        m_queued.erase(job);
        if (job->dropped) {
            return;
        }
        m_runningFlags.insert(flag);
    }
    if (!m_options.threadName.isEmpty()) {
        VeThreadUtils::setCurrentThreadName(m_options.threadName);
    }
    try {
        job->work();
    } catch (...) {
        const auto error = std::current_exception();
        const QString thread = VeThreadUtils::currentThreadName();
        if (job->reportUncaught && m_options.uncaughtHandler) {
            try {
                m_options.uncaughtHandler(thread, error);
            } catch (...) {
            }
        } else {
            logging::logger("ThreadPoolExecutor")
                ->error("Uncaught exception occurred in {}: {}", thread, exception::ExceptionText::details(error));
        }
    }
    job->work = nullptr;
    {
        std::lock_guard lock(m_mutex);
        m_runningFlags.erase(flag);
        --m_pending;
    }
    // A worker starts each job without an interrupt left over from the last.
    flag->testAndClear();
    m_condition.notify_all();
}

void ThreadPoolExecutor::shutdown()
{
    std::lock_guard lock(m_mutex);
    m_shutdown = true;
}

void ThreadPoolExecutor::shutdownNow()
{
    std::lock_guard lock(m_mutex);
    m_shutdown = true;
    for (const auto& job : m_queued) {
        if (!job->dropped) {
            job->dropped = true;
            --m_pending;
        }
    }
    for (const auto& flag : m_runningFlags) {
        flag->interrupt();
    }
    m_condition.notify_all();
}

bool ThreadPoolExecutor::awaitTermination(std::chrono::milliseconds time)
{
    std::unique_lock lock(m_mutex);
    return m_condition.wait_for(lock, time, [this] { return m_shutdown && m_pending == 0; });
}

bool ThreadPoolExecutor::isShutdown() const
{
    std::lock_guard lock(m_mutex);
    return m_shutdown;
}

bool ThreadPoolExecutor::isTerminated() const
{
    std::lock_guard lock(m_mutex);
    return m_shutdown && m_pending == 0;
}

int ThreadPoolExecutor::pendingCount() const
{
    std::lock_guard lock(m_mutex);
    return m_pending;
}

QString ThreadPoolExecutor::toString() const
{
    return QStringLiteral("ThreadPoolExecutor[") + m_options.description + QStringLiteral("]");
}

} // namespace orvanta::common::concurrent
