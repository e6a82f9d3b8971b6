#include "common/concurrent/ScheduledExecutor.h"

#include <algorithm>

namespace orvanta::common::concurrent {

bool ScheduledFuture::cancel(bool interruptIfRunning)
{
    std::lock_guard lock(m_mutex);
    if (m_done) {
        return false;
    }
    m_cancelled = true;
    if (m_running) {
        if (interruptIfRunning && m_runner) {
            m_runner->interrupt();
        }
    } else {
        m_done = true;
    }
    m_condition.notify_all();
    return true;
}

bool ScheduledFuture::isDone() const
{
    std::lock_guard lock(m_mutex);
    return m_done;
}

bool ScheduledFuture::isCancelled() const
{
    std::lock_guard lock(m_mutex);
    return m_cancelled;
}

bool ScheduledFuture::waitForDone(std::chrono::milliseconds time) const
{
    std::unique_lock lock(m_mutex);
    return m_condition.wait_for(lock, time, [this] { return m_done; });
}

std::exception_ptr ScheduledFuture::exception() const
{
    std::lock_guard lock(m_mutex);
    return m_exception;
}

ScheduledExecutor::ScheduledExecutor(int threads, const QString& threadName)
    : m_threadName(threadName)
{
    m_alive = threads;
    for (int i = 0; i < threads; ++i) {
        m_threads.emplace_back([this] { workerLoop(); });
    }
}

ScheduledExecutor::~ScheduledExecutor()
{
    shutdownNow();
    if (awaitTermination(std::chrono::milliseconds(2000))) {
        for (auto& thread : m_threads) {
            thread.join();
        }
    } else {
        // A job that does not end must not hang the process at exit.
        for (auto& thread : m_threads) {
            thread.detach();
        }
    }
}

std::shared_ptr<ScheduledFuture> ScheduledExecutor::schedule(std::chrono::milliseconds delay, std::function<void()> job)
{
    return add(delay, std::chrono::milliseconds(0), std::move(job));
}

std::shared_ptr<ScheduledFuture> ScheduledExecutor::scheduleWithFixedDelay(
    std::chrono::milliseconds initialDelay, std::chrono::milliseconds delay, std::function<void()> job)
{
    return add(initialDelay, std::max(delay, std::chrono::milliseconds(1)), std::move(job));
}

void ScheduledExecutor::execute(std::function<void()> job)
{
    add(std::chrono::milliseconds(0), std::chrono::milliseconds(0), std::move(job));
}

std::shared_ptr<ScheduledFuture> ScheduledExecutor::add(
    std::chrono::milliseconds delay, std::chrono::milliseconds period, std::function<void()> job)
{
    auto future = std::make_shared<ScheduledFuture>();
    {
        std::lock_guard lock(m_mutex);
        if (m_shutdown) {
            throw RejectedExecutionException(
                QString(QStringLiteral("Executor was shut down: ") + toString()).toStdString());
        }
        Entry entry;
        entry.due = std::chrono::steady_clock::now() + std::max(delay, std::chrono::milliseconds(0));
        entry.period = period;
        entry.job = std::move(job);
        entry.future = future;
        entry.sequence = m_sequence++;
        m_entries.push_back(std::move(entry));
    }
    m_condition.notify_all();
    return future;
}

void ScheduledExecutor::workerLoop()
{
    VeThreadUtils::setCurrentThreadName(m_threadName);
    auto flag = VeThreadUtils::currentInterruptFlag();
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Drop cancelled entries.
        std::erase_if(m_entries, [](const Entry& e) { return e.future->isCancelled(); });
        if (m_shutdown) {
            const auto now = std::chrono::steady_clock::now();
            std::erase_if(m_entries, [now](const Entry& e) {
                if (e.due > now || e.period.count() > 0) {
                    e.future->cancel();
                    return true;
                }
                return false;
            });
            if (m_entries.empty()) {
                break;
            }
        }
        if (m_entries.empty()) {
            m_condition.wait(lock);
            continue;
        }
        auto next = std::min_element(m_entries.begin(), m_entries.end(),
            [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.sequence < b.sequence; });
        const auto now = std::chrono::steady_clock::now();
        if (next->due > now) {
            // A copy: the wait lets other threads add entries, which may move the vector.
            const auto due = next->due;
            m_condition.wait_until(lock, due);
            continue;
        }
        Entry entry = std::move(*next);
        m_entries.erase(next);
        {
            std::lock_guard futureLock(entry.future->m_mutex);
            if (entry.future->m_cancelled) {
                continue;
            }
            entry.future->m_running = true;
            entry.future->m_runner = flag;
        }
        ++m_running;
        m_runningFlags.push_back(flag);
        lock.unlock();
        std::exception_ptr error;
        try {
            entry.job();
        } catch (...) {
            error = std::current_exception();
        }
        flag->testAndClear();
        lock.lock();
        --m_running;
        std::erase(m_runningFlags, flag);
        bool again = false;
        {
            std::lock_guard futureLock(entry.future->m_mutex);
            entry.future->m_running = false;
            entry.future->m_runner.reset();
            if (error) {
                entry.future->m_exception = error;
            }
            again = !error && entry.period.count() > 0 && !entry.future->m_cancelled && !m_shutdown;
            if (!again) {
                entry.future->m_done = true;
                entry.future->m_condition.notify_all();
            }
        }
        if (again) {
            entry.due = std::chrono::steady_clock::now() + entry.period;
            entry.sequence = m_sequence++;
            m_entries.push_back(std::move(entry));
        }
        m_terminated.notify_all();
    }
    --m_alive;
    m_terminated.notify_all();
    m_condition.notify_all();
}

void ScheduledExecutor::shutdown()
{
    {
        std::lock_guard lock(m_mutex);
        m_shutdown = true;
    }
    m_condition.notify_all();
}

void ScheduledExecutor::shutdownNow()
{
    {
        std::lock_guard lock(m_mutex);
        m_shutdown = true;
        for (auto& entry : m_entries) {
            entry.future->cancel();
        }
        m_entries.clear();
        for (const auto& flag : m_runningFlags) {
            flag->interrupt();
        }
    }
    m_condition.notify_all();
}

bool ScheduledExecutor::awaitTermination(std::chrono::milliseconds time)
{
    std::unique_lock lock(m_mutex);
    return m_terminated.wait_for(lock, time, [this] { return m_shutdown && m_alive == 0; });
}

bool ScheduledExecutor::isShutdown() const
{
    std::lock_guard lock(m_mutex);
    return m_shutdown;
}

bool ScheduledExecutor::isTerminated() const
{
    std::lock_guard lock(m_mutex);
    return m_shutdown && m_alive == 0;
}

QString ScheduledExecutor::toString() const
{
    return QStringLiteral("ScheduledExecutor[") + m_threadName + QStringLiteral("]");
}

} // namespace orvanta::common::concurrent
