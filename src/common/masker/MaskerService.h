#pragma once

#include "common/masker/MaskPane.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>

namespace orvanta::common::task {
class BackgroundTaskBase;
class TaskExecutor;
} // namespace orvanta::common::task

namespace orvanta::common::masker {

// One task running under a mask pane, with the text it was started with.
struct MaskerPopup
{
    QString content;
    std::shared_ptr<task::BackgroundTaskBase> task;
    bool operator==(const MaskerPopup& other) const { return content == other.content && task == other.task; }
};

// Runs background tasks under a busy mask: the mask shows the text of the
// oldest task still running and goes when the last task under it has ended,
// whether it succeeded, failed or was cancelled.
class MaskerService
{
public:
    explicit MaskerService(task::TaskExecutor& taskExecutor);

    // The service's own pane (the main window's), set when the window is made.
    void setMaskerPane(MaskPane* pane) { m_maskerPane = pane; }
    MaskPane* getMaskerPane() const { return m_maskerPane; }

    // Shows the pane with the text unless it is up already, runs the task and
    // hides the pane when the task is done and the minimum time has passed.
    // Call on the application thread.
    void executeWithMasterMinDisplayTime(MaskPane* pane, const QString& text,
        std::shared_ptr<task::BackgroundTaskBase> task, std::chrono::milliseconds minimumDisplayTime);
    void executeWithMaskerPane(MaskPane* pane, const QString& text, std::shared_ptr<task::BackgroundTaskBase> task)
    {
        executeWithMasterMinDisplayTime(pane, text, std::move(task), std::chrono::milliseconds(0));
    }

    // The tasks running under a pane, oldest first.
    QList<MaskerPopup> popupsOf(const MaskPane* pane) const;

private:
    // Shared with the waiting jobs, which may outlive the service.
    struct State
    {
        std::recursive_mutex lock;
        std::map<const MaskPane*, QList<MaskerPopup>> popups;
    };
    static void taskEnded(const std::shared_ptr<State>& state, MaskPane* pane, const std::shared_ptr<const bool>& alive,
        const MaskerPopup& popup);

    MaskPane* m_maskerPane = nullptr;
    std::shared_ptr<State> m_state;
    task::TaskExecutor& m_taskExecutor;
};

} // namespace orvanta::common::masker
