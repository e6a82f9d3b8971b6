#include "common/task/DefaultTaskExecutor.h"

#include "common/binding/BindingsHelper.h"
#include "common/concurrent/UiThread.h"
#include "common/exception/CausedException.h"
#include "common/service/StateManager.h"
#include "common/task/BackgroundTaskBase.h"
#include "common/task/ToolkitTask.h"

#include <algorithm>

namespace orvanta::common::task {

namespace {

concurrent::ScheduledExecutor& guiTimer()
{
    // Made on first use and never cancelled.
    static auto* timer = new concurrent::ScheduledExecutor(1, QStringLiteral("guiTimer"));
    return *timer;
}

} // namespace

DefaultTaskExecutor::DefaultTaskExecutor(service::StateManager& stateManager)
    : m_executor(concurrent::ThreadPoolExecutor::fixed(5, QStringLiteral("TaskExecutor")))
    , m_scheduledExecutor(std::make_unique<concurrent::ScheduledExecutor>(2, QStringLiteral("TaskScheduler")))
    , m_stateManager(stateManager)
{ }

DefaultTaskExecutor::~DefaultTaskExecutor() = default;

std::shared_ptr<ToolkitTask> DefaultTaskExecutor::getToolkitTask(const std::shared_ptr<BackgroundTaskBase>& task)
{
    auto toolkit = std::make_shared<ToolkitTask>([task] { return task->callErased(); });
    toolkit->messageProperty().set(task->messageProperty().get());
    toolkit->titleProperty().set(task->titleProperty().get());

    std::weak_ptr<ToolkitTask> weak = toolkit;
    binding::BindingsHelper::subscribeFuture<BackgroundProgress>(
        task->progressProperty(), [weak](const BackgroundProgress& progress) {
            if (auto t = weak.lock()) {
                t->updateProgress(progress.workDone, progress.max);
            }
        });
    binding::BindingsHelper::subscribeFuture<QString>(task->messageProperty(), [weak](const QString& message) {
        if (auto t = weak.lock()) {
            t->updateMessage(message);
        }
    });
    binding::BindingsHelper::subscribeFuture<QString>(task->titleProperty(), [weak](const QString& title) {
        if (auto t = weak.lock()) {
            t->updateTitle(title);
        }
    });
    binding::BindingsHelper::subscribeFuture<bool>(task->isCanceledProperty(), [weak](const bool& canceled) {
        if (auto t = weak.lock(); t && canceled) {
            t->cancel();
        }
    });
    std::weak_ptr<BackgroundTaskBase> weakTask = task;
    toolkit->onCancelled = [weakTask] {
        if (auto t = weakTask.lock()) {
            t->cancel();
        }
    };
    if (task->getOnRunning()) {
        toolkit->onRunning = task->getOnRunning();
    }
    if (auto success = task->successHandler()) {
        toolkit->onSucceeded = success;
    }
    if (auto failure = task->failureHandler()) {
        toolkit->onFailed = [failure](std::exception_ptr error) { failure(convertToException(error)); };
    }
    return toolkit;
}

std::shared_ptr<ToolkitTask> DefaultTaskExecutor::execute(std::shared_ptr<BackgroundTaskBase> task)
{
    auto toolkit = getToolkitTask(task);
    if (task->showToUser().get()) {
        m_stateManager.addBackgroundTask(task, toolkit);
    }
    m_executor->execute([toolkit] { toolkit->run(); });
    return toolkit;
}

std::shared_ptr<concurrent::ScheduledFuture> DefaultTaskExecutor::schedule(
    std::shared_ptr<BackgroundTaskBase> task, std::chrono::milliseconds delay)
{
    auto toolkit = getToolkitTask(task);
    return m_scheduledExecutor->schedule(delay, [toolkit] { toolkit->run(); });
}

void DefaultTaskExecutor::shutdown()
{
    for (const auto& toolkit : m_stateManager.getBackgroundTasks().items()) {
        if (toolkit && !toolkit->isDone()) {
            toolkit->cancel();
        }
    }
    m_executor->shutdownNow();
    m_scheduledExecutor->shutdownNow();
}

bool DefaultTaskExecutor::awaitTermination(std::chrono::milliseconds time)
{
    const auto deadline = std::chrono::steady_clock::now() + time;
    const bool pool = m_executor->awaitTermination(time);
    const auto left
        = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return m_scheduledExecutor->awaitTermination(std::max(left, std::chrono::milliseconds(0))) && pool;
}

void DefaultTaskExecutor::runInUiThreadAfterDelay(std::function<void()> runnable, std::chrono::milliseconds delay)
{
    guiTimer().schedule(delay, [runnable = std::move(runnable)] { concurrent::UiThread::post(runnable); });
}

void DefaultTaskExecutor::runInUiThread(std::function<void()> runnable)
{
    concurrent::UiThread::post(std::move(runnable));
}

std::exception_ptr DefaultTaskExecutor::convertToException(std::exception_ptr error)
{
    if (!error) {
        return std::make_exception_ptr(exception::CausedException(QStringLiteral("Unknown failure")));
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception&) {
        return error;
    } catch (...) {
        return std::make_exception_ptr(exception::CausedException(QStringLiteral("Unknown failure"), error));
    }
}

} // namespace orvanta::common::task
