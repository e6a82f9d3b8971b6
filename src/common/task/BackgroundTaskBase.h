#pragma once

#include "common/binding/ObservableValue.h"
#include "common/task/BackgroundProgress.h"

#include <QtCore/QString>
#include <any>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace orvanta::common::task {

class TaskExecutor;
class ToolkitTask;

// The part of a background task that does not depend on its result type:
// the observable members and the callbacks without a result.
class BackgroundTaskBase : public std::enable_shared_from_this<BackgroundTaskBase>
{
public:
    using Runnable = std::function<void()>;
    using ExceptionConsumer = std::function<void(std::exception_ptr)>;

    BackgroundTaskBase();
    virtual ~BackgroundTaskBase();
    BackgroundTaskBase(const BackgroundTaskBase&) = delete;
    BackgroundTaskBase& operator=(const BackgroundTaskBase&) = delete;

    // The work in type-erased form (the result in a std::any); runs on a worker thread.
    virtual std::any callErased() = 0;
    // onFinished and onSuccess combined, taking the erased result; may be empty.
    virtual std::function<void(const std::any&)> successHandler() const = 0;
    // onFinished and onException combined; may be empty.
    ExceptionConsumer failureHandler() const;

    void setOnRunning(Runnable callback) { m_onRunning = std::move(callback); }
    void setOnFailure(ExceptionConsumer callback) { m_onException = std::move(callback); }
    void setOnFinished(Runnable callback) { m_onFinished = std::move(callback); }
    const Runnable& getOnRunning() const { return m_onRunning; }
    const ExceptionConsumer& getOnException() const { return m_onException; }
    const Runnable& getOnFinished() const { return m_onFinished; }

    // Observable members.
    binding::ObservableValue<bool>& isCanceledProperty() { return m_isCanceled; }
    binding::ObservableValue<BackgroundProgress>& progressProperty() { return m_progress; }
    binding::ObservableValue<QString>& messageProperty() { return m_message; }
    // Starts as the simple name of the task's class.
    binding::ObservableValue<QString>& titleProperty();
    // The progress as a fraction (0 when the maximum is 0); follows progressProperty.
    double workDonePercentage() const { return m_progress.get().fraction(); }
    binding::ObservableValue<bool>& showToUser() { return m_showToUser; }
    binding::ObservableValue<bool>& willBeRecoveredAutomatically() { return m_willBeRecoveredAutomatically; }

    bool isCanceled() const { return m_isCanceled.get(); }
    // Sets isCanceled, which cancels the running toolkit task (and interrupts its thread).
    void cancel() { m_isCanceled.set(true); }
    // Convenience setters for the work itself.
    void updateProgress(double workDone, double max) { m_progress.set({ workDone, max }); }
    void updateMessage(const QString& message) { m_message.set(message); }
    void updateTitle(const QString& title) { titleProperty().set(title); }

    std::shared_ptr<ToolkitTask> executeWith(TaskExecutor& executor);
    void scheduleWith(TaskExecutor& executor, std::chrono::milliseconds delay);

    // onFinished first, then the callback; either may be empty.
    static ExceptionConsumer chain(const Runnable& finished, const ExceptionConsumer& callback);
    static std::function<void(const std::any&)> chainAny(
        const Runnable& finished, const std::function<void(const std::any&)>& callback);

    // The icon name of a toolkit task's title: "DOWNLOAD" for the looked-up
    // text of "Downloading", none for every other title.
    static std::optional<QString> getIcon(const ToolkitTask& task);

protected:
    // For tasks made by wrap() and then(): their title starts empty.
    void setInitialTitle(const QString& title);

private:
    Runnable m_onRunning;
    ExceptionConsumer m_onException;
    Runnable m_onFinished;
    binding::ObservableValue<bool> m_isCanceled { false };
    binding::ObservableValue<BackgroundProgress> m_progress;
    binding::ObservableValue<QString> m_message { QString(QStringLiteral("")) };
    binding::ObservableValue<QString> m_title;
    std::once_flag m_titleOnce;
    binding::ObservableValue<bool> m_showToUser { false };
    binding::ObservableValue<bool> m_willBeRecoveredAutomatically { false };
};

} // namespace orvanta::common::task
