#include "common/task/ToolkitTask.h"

#include "common/concurrent/UiThread.h"

namespace orvanta::common::task {

using concurrent::UiThread;

ToolkitTask::ToolkitTask(std::function<std::any()> work)
    : m_work(std::move(work))
{ }

ToolkitTask::~ToolkitTask() = default;

void ToolkitTask::run()
{
    if (m_started.exchange(true)) {
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        if (m_cancelled.load()) {
            return;
        }
        m_runner = concurrent::VeThreadUtils::currentInterruptFlag();
    }
    auto self = shared_from_this();
    UiThread::post([self] {
        if (self->m_cancelled.load()) {
            return;
        }
        self->m_state.set(State::SCHEDULED);
        self->m_state.set(State::RUNNING);
        if (self->onRunning) {
            self->onRunning();
        }
    });
    std::any value;
    std::exception_ptr error;
    try {
        value = m_work();
    } catch (...) {
        error = std::current_exception();
    }
    {
        std::lock_guard lock(m_mutex);
        m_runner.reset();
    }
    finish(std::move(value), error);
}

void ToolkitTask::finish(std::any value, std::exception_ptr error)
{
    {
        std::lock_guard lock(m_mutex);
        m_value = std::move(value);
        m_exception = error;
    }
    auto self = shared_from_this();
    // The outcome is posted before waiters are woken, so whatever they post
    // reaches the application thread after the callbacks.
    UiThread::post([self, error] {
        if (self->m_cancelled.load()) {
            return;
        }
        if (error) {
            self->m_state.set(State::FAILED);
            if (self->onFailed) {
                self->onFailed(error);
            }
        } else {
            self->m_state.set(State::SUCCEEDED);
            if (self->onSucceeded) {
                std::any result;
                {
                    std::lock_guard lock(self->m_mutex);
                    result = self->m_value;
                }
                self->onSucceeded(result);
            }
        }
    });
    markDone();
}

void ToolkitTask::markDone()
{
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_condition.notify_all();
}

bool ToolkitTask::cancel()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_cancelled.load()) {
            return false;
        }
        const State current = m_state.get();
        if (current == State::SUCCEEDED || current == State::FAILED) {
            return false;
        }
        m_cancelled.store(true);
        if (m_runner) {
            m_runner->interrupt();
        }
    }
    markDone();
    auto self = shared_from_this();
    auto apply = [self] {
        self->m_state.set(State::CANCELLED);
        if (self->onCancelled) {
            self->onCancelled();
        }
    };
    if (UiThread::isUiThread()) {
        apply();
    } else {
        UiThread::post(apply);
    }
    return true;
}

bool ToolkitTask::isDone() const
{
    std::lock_guard lock(m_mutex);
    return m_done;
}

double ToolkitTask::progress() const
{
    const double total = m_totalWork.get();
    if (total <= 0) {
        return -1;
    }
    return m_workDone.get() / total;
}

void ToolkitTask::updateTitle(const QString& title)
{
    std::weak_ptr<ToolkitTask> weak = weak_from_this();
    UiThread::post([weak, title] {
        if (auto self = weak.lock()) {
            self->m_title.set(title);
        }
    });
}

void ToolkitTask::updateMessage(const QString& message)
{
    std::weak_ptr<ToolkitTask> weak = weak_from_this();
    UiThread::post([weak, message] {
        if (auto self = weak.lock()) {
            self->m_message.set(message);
        }
    });
}

void ToolkitTask::updateProgress(double workDone, double max)
{
    std::weak_ptr<ToolkitTask> weak = weak_from_this();
    UiThread::post([weak, workDone, max] {
        if (auto self = weak.lock()) {
            self->m_totalWork.set(max);
            self->m_workDone.set(workDone);
        }
    });
}

bool ToolkitTask::waitForFinished(std::chrono::milliseconds time) const
{
    std::unique_lock lock(m_mutex);
    if (time == std::chrono::milliseconds::max()) {
        m_condition.wait(lock, [this] { return m_done; });
        return true;
    }
    return m_condition.wait_for(lock, time, [this] { return m_done; });
}

std::any ToolkitTask::value() const
{
    std::lock_guard lock(m_mutex);
    return m_value;
}

std::exception_ptr ToolkitTask::exception() const
{
    std::lock_guard lock(m_mutex);
    return m_exception;
}

} // namespace orvanta::common::task
