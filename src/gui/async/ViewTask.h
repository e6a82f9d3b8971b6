#pragma once

#include "common/task/BackgroundTask.h"
#include "gui/async/TaskServices.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <exception>
#include <functional>
#include <memory>
#include <stop_token>
#include <type_traits>

class QWidget;

namespace orvanta::common::masker {
class MaskerService;
}
namespace orvanta::common::service {
class VeDialogService;
}
namespace orvanta::common::task {
class DefaultTaskExecutor;
}

namespace orvanta::gui::async {

template <typename... Facades> class PanelServices;

// Where the busy mask of a background call shows.
enum class Mask {
    // The main window's mask pane; without one, the anchor's window.
    MainWindow,
    // The anchor's own window (a dialog); without an anchor, the main window.
    OwnWindow,
    // No mask: the call shows only in the tool bar's task indicator.
    None,
};

// Runs the background calls of one view: the masker and executor, the dialog
// service for errors, where the busy mask goes and the widget that anchors
// it. A panel's view makes it from its PanelServices, other views from the
// TaskServices of their room's bundle; it hands out none of them. A view
// makes one and hands it to its view model, so the view model holds no
// widget. A call made with run() is guarded by a context object: when the
// context is gone by the time the call ends, neither the success handler nor
// an error dialog runs. runOutliving()
// is for the outcomes that must reach the user whoever asked. Error dialogs
// open without waiting.
class TaskRunner
{
public:
    TaskRunner() = default;
    explicit TaskRunner(const TaskServices& services, Mask mask = Mask::MainWindow, QWidget* anchor = nullptr)
        : TaskRunner(services.m_masker, services.m_executor, services.m_dialogService, mask, anchor)
    { }
    template <typename... Facades>
    explicit TaskRunner(
        const PanelServices<Facades...>& services, Mask mask = Mask::MainWindow, QWidget* anchor = nullptr)
        : TaskRunner(services.m_masker, services.m_executor, services.m_dialogService, mask, anchor)
    { }

    Mask mask() const { return m_mask; }
    // The same services and anchor with another mask policy.
    TaskRunner withMask(Mask mask) const;
    // The same runner whose tasks count as running (the tool bar's indicator
    // and the question asked at quit), for work that must not be cut short.
    TaskRunner shownToUser() const;

    // Runs work() on a worker. Its result goes to onSuccess on the GUI thread;
    // a failure shows an error dialog titled errorTitle (none when the title
    // is empty) and then calls onFailure. Work that takes a std::stop_token
    // is asked to stop once the context is gone (a search whose tab closed).
    template <typename Work, typename OnSuccess>
    void run(QObject* context, const QString& busyText, Work work, OnSuccess onSuccess, const QString& errorTitle,
        std::function<void(std::exception_ptr)> onFailure = {}) const
    {
        runGuarded(Guard(context), busyText, std::move(work), std::move(onSuccess), errorTitle, std::move(onFailure));
    }

    // As run(), for work whose outcome must outlive the view that asked (a
    // write whose dialog or row menu has closed): the handlers and the error
    // dialog run whatever became of the view.
    template <typename Work, typename OnSuccess>
    void runOutliving(const QString& busyText, Work work, OnSuccess onSuccess, const QString& errorTitle,
        std::function<void(std::exception_ptr)> onFailure = {}) const
    {
        runGuarded(Guard(), busyText, std::move(work), std::move(onSuccess), errorTitle, std::move(onFailure));
    }

    // Starts a prepared task under this runner's mask; without a masker or a
    // task executor, nothing runs.
    void start(const QString& busyText, std::shared_ptr<common::task::BackgroundTaskBase> task) const;

private:
    TaskRunner(common::masker::MaskerService* masker, common::task::DefaultTaskExecutor* executor,
        common::service::VeDialogService* dialogs, Mask mask, QWidget* anchor);

    // Whether the handlers of a call may still run: while its context lives,
    // or always for an outcome that outlives the view. Asks the work to stop
    // when the context is destroyed first.
    class Guard
    {
    public:
        // Outlives every view.
        Guard() = default;
        explicit Guard(QObject* context);

        bool live() const { return m_outlives || m_context; }
        std::stop_token stopToken() const { return m_stop->get_token(); }
        // Called on the GUI thread when the call has ended: the context's
        // destruction no longer concerns it.
        void release() const;

    private:
        QPointer<QObject> m_context;
        bool m_outlives = true;
        std::shared_ptr<std::stop_source> m_stop = std::make_shared<std::stop_source>();
        std::shared_ptr<QMetaObject::Connection> m_watch = std::make_shared<QMetaObject::Connection>();
    };

    template <typename Work, typename OnSuccess>
    void runGuarded(Guard guard, const QString& busyText, Work work, OnSuccess onSuccess, const QString& errorTitle,
        std::function<void(std::exception_ptr)> onFailure) const
    {
        auto task = wrapWork(guard, std::move(work));
        using V = typename decltype(task)::element_type::Result;
        if constexpr (std::is_void_v<V>) {
            task->onSuccess([guard, onSuccess]() {
                guard.release();
                if (guard.live()) {
                    onSuccess();
                }
            });
        } else {
            task->onSuccess([guard, onSuccess](const V& value) {
                guard.release();
                if (guard.live()) {
                    onSuccess(value);
                }
            });
        }
        task->onFailure(failureHandler(guard, errorTitle, std::move(onFailure)));
        start(busyText, std::move(task));
    }

    template <typename Work> static auto wrapWork(const Guard& guard, Work work)
    {
        if constexpr (std::is_invocable_v<Work&, std::stop_token>) {
            using V = std::invoke_result_t<Work&, std::stop_token>;
            return common::task::BackgroundTask<V>::wrap(
                [work = std::move(work), stop = guard.stopToken()]() mutable { return work(stop); });
        } else {
            using V = std::invoke_result_t<Work&>;
            return common::task::BackgroundTask<V>::wrap(std::move(work));
        }
    }

    // The error dialog (when the title is not empty) and onFailure, while the guard lets them run.
    std::function<void(std::exception_ptr)> failureHandler(
        const Guard& guard, const QString& errorTitle, std::function<void(std::exception_ptr)> onFailure) const;

    common::masker::MaskerService* m_masker = nullptr;
    common::task::DefaultTaskExecutor* m_executor = nullptr;
    common::service::VeDialogService* m_dialogs = nullptr;
    Mask m_mask = Mask::MainWindow;
    QPointer<QWidget> m_anchor;
    bool m_shownToUser = false;
};

} // namespace orvanta::gui::async
