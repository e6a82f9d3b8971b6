#pragma once

#include "common/binding/ObservableValue.h"
#include "common/concurrent/VeThreadUtils.h"

#include <QtCore/QString>
#include <any>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

namespace orvanta::common::task {

// The running form of a background task: a unit of work with a state, a
// title, a message and a progress that the application thread observes.
// run() does the work on the calling (worker) thread; every state change and
// every callback happens on the application thread.
class ToolkitTask : public std::enable_shared_from_this<ToolkitTask>
{
public:
    enum class State { READY, SCHEDULED, RUNNING, SUCCEEDED, FAILED, CANCELLED };

    explicit ToolkitTask(std::function<std::any()> work);
    ~ToolkitTask();

    // Callbacks, read once when run() starts; all run on the application thread.
    std::function<void()> onRunning;
    std::function<void(const std::any& value)> onSucceeded;
    std::function<void(std::exception_ptr error)> onFailed;
    std::function<void()> onCancelled;

    // Does the work on the calling thread (once; later calls do nothing).
    void run();

    // Cancels the task from any thread: a task that has not started will not
    // run, a running task's thread is interrupted, and the state becomes
    // CANCELLED. False when the task was done already.
    bool cancel();

    // Observed on the application thread. Progress -1/-1 means indeterminate.
    binding::ObservableValue<State>& stateProperty() { return m_state; }
    binding::ObservableValue<QString>& titleProperty() { return m_title; }
    binding::ObservableValue<QString>& messageProperty() { return m_message; }
    binding::ObservableValue<double>& workDoneProperty() { return m_workDone; }
    binding::ObservableValue<double>& totalWorkProperty() { return m_totalWork; }
    // The fraction done, or -1 while indeterminate.
    double progress() const;

    State state() const { return m_state.get(); }
    bool isRunning() const { return state() == State::RUNNING; }
    bool isCancelled() const { return m_cancelled.load(); }
    // True when the work has ended (succeeded, failed) or the task was cancelled.
    bool isDone() const;

    // Set from any thread; delivered to the properties on the application thread.
    void updateTitle(const QString& title);
    void updateMessage(const QString& message);
    void updateProgress(double workDone, double max);

    // Waits (off the application thread) until the work has ended or the task
    // was cancelled; false on time-out.
    bool waitForFinished(std::chrono::milliseconds time = std::chrono::milliseconds::max()) const;
    // After the work ended: its value or its failure.
    std::any value() const;
    std::exception_ptr exception() const;

private:
    void finish(std::any value, std::exception_ptr error);
    void markDone();

    std::function<std::any()> m_work;
    binding::ObservableValue<State> m_state { State::READY };
    binding::ObservableValue<QString> m_title;
    binding::ObservableValue<QString> m_message;
    binding::ObservableValue<double> m_workDone { -1 };
    binding::ObservableValue<double> m_totalWork { -1 };
    std::atomic<bool> m_started { false };
    std::atomic<bool> m_cancelled { false };
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_condition;
    bool m_done = false;
    std::any m_value;
    std::exception_ptr m_exception;
    std::shared_ptr<concurrent::InterruptFlag> m_runner;
};

} // namespace orvanta::common::task
