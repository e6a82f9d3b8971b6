#pragma once

#include <chrono>
#include <memory>

namespace orvanta::common::concurrent {
class ScheduledFuture;
}

namespace orvanta::common::task {

class BackgroundTaskBase;
class ToolkitTask;

// Runs background tasks on worker threads; callbacks return to the application thread.
class TaskExecutor
{
public:
    virtual ~TaskExecutor() = default;

    // Queues the task; the returned toolkit task runs it.
    virtual std::shared_ptr<ToolkitTask> execute(std::shared_ptr<BackgroundTaskBase> task) = 0;
    // Runs the task once after the delay.
    virtual std::shared_ptr<concurrent::ScheduledFuture> schedule(
        std::shared_ptr<BackgroundTaskBase> task, std::chrono::milliseconds delay)
        = 0;
    // Cancels what still runs and stops the pools without waiting.
    virtual void shutdown() = 0;
};

} // namespace orvanta::common::task
