#pragma once

#include "common/concurrent/ScheduledExecutor.h"
#include "common/concurrent/ThreadPoolExecutor.h"
#include "common/task/TaskExecutor.h"

#include <chrono>
#include <exception>
#include <functional>
#include <memory>

namespace orvanta::common::service {
class StateManager;
}

namespace orvanta::common::task {

// Runs background tasks on a pool of 5 worker threads (more wait in order)
// and scheduled ones on a scheduler with 2 threads; registers the tasks that
// are shown to the user with the state store.
class DefaultTaskExecutor : public TaskExecutor
{
public:
    explicit DefaultTaskExecutor(service::StateManager& stateManager);
    ~DefaultTaskExecutor() override;

    std::shared_ptr<ToolkitTask> execute(std::shared_ptr<BackgroundTaskBase> task) override;
    std::shared_ptr<concurrent::ScheduledFuture> schedule(
        std::shared_ptr<BackgroundTaskBase> task, std::chrono::milliseconds delay) override;
    void shutdown() override;
    // After shutdown(): waits up to the time for running tasks to end; true when they did.
    bool awaitTermination(std::chrono::milliseconds time);
    // Worker threads running a background task or handed one.
    int busyThreadCount() const { return m_executor->busyThreadCount(); }

    // The toolkit task of a task, not yet started: the task's message, title,
    // progress and cancel flag are forwarded; its callbacks are attached.
    static std::shared_ptr<ToolkitTask> getToolkitTask(const std::shared_ptr<BackgroundTaskBase>& task);

    // Posts the runnable to the application thread after the delay (timer "guiTimer").
    static void runInUiThreadAfterDelay(std::function<void()> runnable, std::chrono::milliseconds delay);
    static void runInUiThread(std::function<void()> runnable);
    // The failure itself when it is a std::exception, else a new exception with it as cause.
    static std::exception_ptr convertToException(std::exception_ptr error);

private:
    std::unique_ptr<concurrent::ThreadPoolExecutor> m_executor;
    std::unique_ptr<concurrent::ScheduledExecutor> m_scheduledExecutor;
    service::StateManager& m_stateManager;
};

} // namespace orvanta::common::task
