#pragma once

#include "common/task/BackgroundTask.h"
#include "logic/injector/CoreServices.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

class QWidget;

namespace orvanta::gui::async {

// Where the busy mask of a background call shows.
enum class Mask {
    // The main window's mask pane; without one, the anchor's window.
    MainWindow,
    // The anchor's own window (a dialog); without an anchor, the main window.
    OwnWindow,
    // No mask: the call shows only in the tool bar's task indicator.
    None,
};

// Runs the background calls of one view: the services, where the busy mask
// goes and the widget that anchors it. A view makes one and hands it to its
// view model, so the view model holds no widget. Every call is guarded by a
// context object: when the context is gone by the time the call ends, neither
// the success handler nor an error dialog runs.
class TaskRunner
{
public:
    TaskRunner() = default;
    explicit TaskRunner(logic::injector::CoreServices core, Mask mask = Mask::MainWindow, QWidget* anchor = nullptr);

    const logic::injector::CoreServices& core() const { return m_core; }
    Mask mask() const { return m_mask; }
    // The same services and anchor with another mask policy.
    TaskRunner withMask(Mask mask) const;
    // The same runner whose tasks count as running (the tool bar's indicator
    // and the question asked at quit), for work that must not be cut short.
    TaskRunner shownToUser() const;

    // Runs work() on a worker. Its result goes to onSuccess on the GUI thread;
    // a failure shows an error dialog titled errorTitle (none when the title
    // is empty) and then calls onFailure.
    template <typename Work, typename OnSuccess>
    void run(QObject* context, const QString& busyText, Work work, OnSuccess onSuccess, const QString& errorTitle,
        std::function<void(std::exception_ptr)> onFailure = {}) const
    {
        using V = std::invoke_result_t<Work&>;
        auto task = common::task::BackgroundTask<V>::wrap(std::move(work));
        const QPointer<QObject> guard(context);
        if constexpr (std::is_void_v<V>) {
            task->onSuccess([guard, onSuccess]() {
                if (guard) {
                    onSuccess();
                }
            });
        } else {
            task->onSuccess([guard, onSuccess](const V& value) {
                if (guard) {
                    onSuccess(value);
                }
            });
        }
        task->onFailure(failureHandler(guard, errorTitle, std::move(onFailure)));
        start(busyText, std::move(task));
    }

    // Starts a prepared task under this runner's mask; without a masker or a
    // task executor in the bundle, nothing runs.
    void start(const QString& busyText, std::shared_ptr<common::task::BackgroundTaskBase> task) const;

    // The error dialog (when the title is not empty) and onFailure, while the context lives.
    std::function<void(std::exception_ptr)> failureHandler(const QPointer<QObject>& context, const QString& errorTitle,
        std::function<void(std::exception_ptr)> onFailure) const;

private:
    logic::injector::CoreServices m_core;
    Mask m_mask = Mask::MainWindow;
    QPointer<QWidget> m_anchor;
    bool m_shownToUser = false;
};

} // namespace orvanta::gui::async
