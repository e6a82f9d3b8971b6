/*
 * Hands a background task either to a masker, which covers a widget while the task runs, or
 * straight to the executor. A TaskRunner is a small value: the with-style methods return changed
 * copies, and start() picks the route from the mask and from what is available. A Guard ties a
 * call to its context object, and the handler built by failureHandler() consults it before
 * reporting an error.
 */
#include "gui/async/ViewTask.h"

#include "common/exception/CausedException.h"
#include "common/logging/Logger.h"
#include "common/masker/MaskerService.h"
#include "common/service/VeDialogService.h"
#include "common/task/DefaultTaskExecutor.h"
#include "widgets/masker/WidgetMasker.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace orvanta::gui::async {

TaskRunner::TaskRunner(common::masker::MaskerService* masker, common::task::DefaultTaskExecutor* executor,
    common::service::VeDialogService* dialogs, Mask mask, QWidget* anchor)
    : m_masker(masker)
    , m_executor(executor)
    , m_dialogs(dialogs)
    , m_mask(mask)
    , m_anchor(anchor)
{ }

TaskRunner TaskRunner::withMask(Mask mask) const
{
    // Changing a copy lets one runner serve calls with different masks; the runner it was called
    // on keeps its own.
    TaskRunner runner = *this;
    runner.m_mask = mask;
    return runner;
}

TaskRunner TaskRunner::shownToUser() const
{
    TaskRunner runner = *this;
    runner.m_shownToUser = true;
    return runner;
}

void TaskRunner::start(const QString& busyText, std::shared_ptr<common::task::BackgroundTaskBase> task) const
{
    // Must come before the switch, since each route there moves the task away.
    if (m_shownToUser) {
        task->updateTitle(busyText);
        task->showToUser().set(true);
    }
    common::masker::MaskerService* masker = m_masker;
    common::masker::MaskPane* pane = masker ? masker->getMaskerPane() : nullptr;
    QWidget* anchor = m_anchor.data();
    switch (m_mask) {
    case Mask::OwnWindow:
        if (masker && anchor) {
            widgets::masker::WidgetMasker::executeWithMasker(*masker, anchor, busyText, std::move(task));
            return;
        }
        // With no masker or no anchor, OwnWindow is treated as MainWindow: given a masker and a
        // pane but no anchor, the main pane is masked.
        [[fallthrough]];
    case Mask::MainWindow:
        if (pane) {
            masker->executeWithMasterMinDisplayTime(pane, busyText, std::move(task), std::chrono::milliseconds(0));
            return;
        }
        // Without a main pane the anchor is masked, else the active window; with neither, the task
        // runs unmasked.
        if (masker && (anchor || QApplication::activeWindow())) {
            widgets::masker::WidgetMasker::executeWithMasker(
                *masker, anchor ? anchor : QApplication::activeWindow(), busyText, std::move(task));
            return;
        }
        [[fallthrough]];
    case Mask::None:
        if (m_executor == nullptr) {
            // A bundle without executor (a gallery page): nothing runs.
            common::logging::logger("TaskRunner")
                ->warn("No task executor: \"{}\" does not run", busyText.toStdString());
            return;
        }
        m_executor->execute(std::move(task));
        return;
    }
}

TaskRunner::Guard::Guard(QObject* context)
    : m_context(context)
    , m_outlives(false)
{
    // The connection is stored through m_watch so that release(), though const, can cut it later.
    // Without a context no stop is requested this way.
    if (context) {
        *m_watch = QObject::connect(context, &QObject::destroyed, [stop = m_stop] { stop->request_stop(); });
    }
}

void TaskRunner::Guard::release() const
{
    QObject::disconnect(*m_watch);
}

std::function<void(std::exception_ptr)> TaskRunner::failureHandler(
    const Guard& guard, const QString& errorTitle, std::function<void(std::exception_ptr)> onFailure) const
{
    return [guard, dialogs = m_dialogs, errorTitle, onFailure = std::move(onFailure)](std::exception_ptr error) {
        // Released first, so the watch on the context ends even when the handler returns early.
        guard.release();
        if (!guard.live()) {
            return;
        }
        // An empty title suppresses the dialog, but onFailure still runs.
        if (dialogs && !errorTitle.isEmpty()) {
            dialogs->showErrorDialog(errorTitle, common::exception::ExceptionText::message(error), error);
        }
        if (onFailure) {
            onFailure(error);
        }
    };
}

} // namespace orvanta::gui::async
