#pragma once

#include <QtCore/QString>
#include <chrono>
#include <functional>
#include <stdexcept>

namespace orvanta::common::concurrent {

// Thrown when work is handed to an executor that was shut down.
class RejectedExecutionException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What the orderly shutdown needs of an executor.
class Executor
{
public:
    virtual ~Executor() = default;

    // Runs the job some time later; throws RejectedExecutionException after shutdown.
    virtual void execute(std::function<void()> job) = 0;
    // No new work; running and queued work finishes.
    virtual void shutdown() = 0;
    // No new work; queued work is dropped and running work interrupted.
    virtual void shutdownNow() = 0;
    // True when all work has ended within the time.
    virtual bool awaitTermination(std::chrono::milliseconds time) = 0;
    virtual bool isShutdown() const = 0;
    virtual bool isTerminated() const = 0;
    virtual QString toString() const = 0;
};

} // namespace orvanta::common::concurrent
