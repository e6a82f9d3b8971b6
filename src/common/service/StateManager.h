#pragma once

#include "common/binding/ObservableList.h"

#include <memory>

namespace orvanta::common::task {
class BackgroundTaskBase;
class ToolkitTask;
} // namespace orvanta::common::task

namespace orvanta::common::service {

// The state store's list of background tasks, as the task executor needs it.
class StateManager
{
public:
    virtual ~StateManager() = default;

    // Appends the pair to the store's list; called on the application thread.
    virtual void addBackgroundTask(
        std::shared_ptr<task::BackgroundTaskBase> task, std::shared_ptr<task::ToolkitTask> toolkitTask)
        = 0;
    // The toolkit tasks of the list, in the order added, following later changes.
    virtual binding::ObservableList<std::shared_ptr<task::ToolkitTask>>& getBackgroundTasks() = 0;
};

} // namespace orvanta::common::service
