#include "common/masker/MaskerService.h"

#include "common/concurrent/UiThread.h"
#include "common/concurrent/VeExecutorService.h"
#include "common/concurrent/VeThreadUtils.h"
#include "common/exception/CausedException.h"
#include "common/logging/Logger.h"
#include "common/task/BackgroundTaskBase.h"
#include "common/task/TaskExecutor.h"
#include "common/task/ToolkitTask.h"

#include <QtCore/QElapsedTimer>

namespace orvanta::common::masker {

MaskerService::MaskerService(task::TaskExecutor& taskExecutor)
    : m_state(std::make_shared<State>())
    , m_taskExecutor(taskExecutor)
{ }

QList<MaskerPopup> MaskerService::popupsOf(const MaskPane* pane) const
{
    std::lock_guard lock(m_state->lock);
    const auto it = m_state->popups.find(pane);
    return it == m_state->popups.end() ? QList<MaskerPopup>() : it->second;
}

void MaskerService::executeWithMasterMinDisplayTime(MaskPane* pane, const QString& text,
    std::shared_ptr<task::BackgroundTaskBase> task, std::chrono::milliseconds minimumDisplayTime)
{
    const MaskerPopup popup { text, task };
    {
        std::lock_guard lock(m_state->lock);
        QList<MaskerPopup>& entries = m_state->popups[pane];
        if (entries.isEmpty()) {
            pane->setMaskVisible(true);
            pane->setMaskText(text);
        }
        entries.append(popup);
    }
    std::shared_ptr<task::ToolkitTask> toolkit;
    try {
        toolkit = m_taskExecutor.execute(task);
    } catch (...) {
        // A task that cannot be started must not leave the mask up.
        log()->error("Problem executing job {}", exception::ExceptionText::details(std::current_exception()));
        taskEnded(m_state, pane, pane->aliveToken(), popup);
        throw;
    }
    const std::shared_ptr<const bool> alive = pane->aliveToken();
    auto wait = [state = m_state, pane, alive, popup, toolkit, minimumDisplayTime] {
        QElapsedTimer stopwatch;
        stopwatch.start();
        toolkit->waitForFinished();
        if (toolkit->isCancelled()) {
            log()->debug("The masked task was cancelled");
        } else if (const auto error = toolkit->exception()) {
            log()->error("Problem executing job {}", exception::ExceptionText::details(error));
        }
        const qint64 remaining = minimumDisplayTime.count() - stopwatch.elapsed();
        if (remaining >= 1) {
            concurrent::VeThreadUtils::sleepMillis(remaining);
        }
        taskEnded(state, pane, alive, popup);
    };
    try {
        concurrent::VeExecutorService::instance().getExecutorService().execute(wait);
    } catch (const concurrent::RejectedExecutionException&) {
        // At shutdown the shared pool takes no work: wait on a thread of our own.
        std::thread(wait).detach();
    }
}

void MaskerService::taskEnded(const std::shared_ptr<State>& state, MaskPane* pane,
    const std::shared_ptr<const bool>& alive, const MaskerPopup& popup)
{
    {
        std::lock_guard lock(state->lock);
        auto it = state->popups.find(pane);
        if (it == state->popups.end()) {
            return;
        }
        it->second.removeOne(popup);
        if (it->second.isEmpty()) {
            state->popups.erase(it);
        }
    }
    // The pane changes on the application thread, after the task's own
    // callbacks; it shows the state at that moment (a task started meanwhile
    // keeps the mask up). Nothing waits for the job, so the lock is never held
    // against the application thread.
    concurrent::UiThread::post([state, pane, alive] {
        if (!*alive) {
            return;
        }
        std::lock_guard lock(state->lock);
        const auto it = state->popups.find(pane);
        if (it == state->popups.end()) {
            pane->setMaskVisible(false);
        } else {
            pane->setMaskText(it->second.first().content);
        }
    });
}

} // namespace orvanta::common::masker
