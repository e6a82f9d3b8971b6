#pragma once

#include "common/concurrent/Executor.h"
#include "common/concurrent/VeThreadUtils.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace orvanta::common::concurrent {

// The handle of one scheduled job.
class ScheduledFuture
{
public:
    // Stops a job that has not run yet (and a periodic job's later runs); a
    // running job's thread is interrupted when asked. False when already done.
    bool cancel(bool interruptIfRunning = false);
    bool isDone() const;
    bool isCancelled() const;
    // Waits until the job has run or was cancelled; true when it is done.
    bool waitForDone(std::chrono::milliseconds time) const;
    // The exception the job threw, if any.
    std::exception_ptr exception() const;

private:
    friend class ScheduledExecutor;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_condition;
    bool m_done = false;
    bool m_cancelled = false;
    bool m_running = false;
    std::exception_ptr m_exception;
    std::shared_ptr<InterruptFlag> m_runner;
};

// Runs jobs after a delay, once or repeatedly, on a fixed number of threads
// of its own (a timer is one of these with one thread). A job's exception
// stays in its future; a periodic job that throws runs no more.
class ScheduledExecutor : public Executor
{
public:
    ScheduledExecutor(int threads, const QString& threadName);
    ~ScheduledExecutor() override;

    std::shared_ptr<ScheduledFuture> schedule(std::chrono::milliseconds delay, std::function<void()> job);
    // Runs the job after the initial delay, then each time the delay after the end of the last run.
    std::shared_ptr<ScheduledFuture> scheduleWithFixedDelay(
        std::chrono::milliseconds initialDelay, std::chrono::milliseconds delay, std::function<void()> job);

    void execute(std::function<void()> job) override;
    // No new work; jobs that are not due yet are dropped, due ones still run.
    void shutdown() override;
    void shutdownNow() override;
    bool awaitTermination(std::chrono::milliseconds time) override;
    bool isShutdown() const override;
    bool isTerminated() const override;
    QString toString() const override;

private:
    struct Entry
    {
        std::chrono::steady_clock::time_point due;
        std::chrono::milliseconds period { 0 };
        std::function<void()> job;
        std::shared_ptr<ScheduledFuture> future;
        quint64 sequence = 0;
    };
    std::shared_ptr<ScheduledFuture> add(
        std::chrono::milliseconds delay, std::chrono::milliseconds period, std::function<void()> job);
    void workerLoop();

    QString m_threadName;
    mutable std::mutex m_mutex;
    std::condition_variable m_condition;
    std::condition_variable m_terminated;
    std::vector<Entry> m_entries;
    std::vector<std::thread> m_threads;
    std::vector<std::shared_ptr<InterruptFlag>> m_runningFlags;
    quint64 m_sequence = 0;
    int m_running = 0;
    int m_alive = 0;
    bool m_shutdown = false;
};

} // namespace orvanta::common::concurrent
