#pragma once

#include "common/concurrent/Executor.h"
#include "common/concurrent/VeThreadUtils.h"

#include <QtCore/QFuture>
#include <QtCore/QPromise>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <set>
#include <type_traits>

class QThreadPool;

namespace orvanta::common::concurrent {

// A pool of worker threads over QThreadPool, with the shutdown rules of the
// Executor contract. Every job runs under the pool's thread name; the flag of
// the worker is cleared between jobs.
class ThreadPoolExecutor : public Executor
{
public:
    // Receives what a plain job threw, with the thread's description.
    using UncaughtHandler = std::function<void(const QString& threadDescription, std::exception_ptr error)>;

    struct Options
    {
        // The name every thread of the pool bears while it runs a job; empty
        // leaves the thread's own name.
        QString threadName;
        // The most threads at a time; more work waits in the queue.
        int maxThreads = 1;
        // A thread idle this long ends.
        std::chrono::milliseconds keepAlive { 60000 };
        // Receives exceptions of execute()d jobs; without one they are logged.
        UncaughtHandler uncaughtHandler;
        // Shown in log lines about the pool.
        QString description;
    };

    explicit ThreadPoolExecutor(Options options);
    ~ThreadPoolExecutor() override;

    // A cached pool: no upper bound on threads, idle threads end after 60 s.
    static std::unique_ptr<ThreadPoolExecutor> cached(const QString& threadName, UncaughtHandler handler);
    static std::unique_ptr<ThreadPoolExecutor> fixed(int threads, const QString& description);

    void execute(std::function<void()> job) override;

    // Runs the function; its result or exception goes to the future.
    template <typename F> auto submit(F function) -> QFuture<std::invoke_result_t<F>>
    {
        using R = std::invoke_result_t<F>;
        auto promise = std::make_shared<QPromise<R>>();
        QFuture<R> future = promise->future();
        promise->start();
        enqueue(
            [promise, function = std::move(function)]() mutable {
                try {
                    if constexpr (std::is_void_v<R>) {
                        function();
                    } else {
                        promise->addResult(function());
                    }
                } catch (...) {
                    promise->setException(std::current_exception());
                }
                promise->finish();
            },
            false);
        return future;
    }

    void shutdown() override;
    void shutdownNow() override;
    bool awaitTermination(std::chrono::milliseconds time) override;
    bool isShutdown() const override;
    bool isTerminated() const override;
    QString toString() const override;

    // Jobs queued or running.
    int pendingCount() const;
    // Threads of the pool running a job or handed one; never more than
    // maxThreads, however late a thread starts its job.
    int busyThreadCount() const;

private:
    struct Job;
    // Shared with the queued work, which may outlive the executor.
    struct Core
    {
        Options options;
        mutable std::mutex mutex;
        std::condition_variable condition;
        bool shutdown = false;
        int pending = 0;
        std::set<std::shared_ptr<Job>> queued;
        std::set<std::shared_ptr<InterruptFlag>> runningFlags;
    };
    void enqueue(std::function<void()> job, bool reportUncaught);
    static void runJob(const std::shared_ptr<Core>& core, const std::shared_ptr<Job>& job);

    std::shared_ptr<Core> m_core;
    std::unique_ptr<QThreadPool> m_pool;
};

} // namespace orvanta::common::concurrent
