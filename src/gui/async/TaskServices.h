#pragma once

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

// What a TaskRunner runs its calls with: the masker, the task executor and
// the dialog service its error dialogs go through. Only TaskRunner reads
// them. A room's bundle (the navigator's, the preferences dialog's, ...)
// carries one, taken with from(core) from the core services or any bundle
// with the same getters; the pointers are not owned.
class TaskServices
{
public:
    using DialogService = common::service::VeDialogService;

    // Nothing set: no task runs.
    TaskServices() = default;

    template <typename Core> static TaskServices from(const Core& core)
    {
        TaskServices services;
        services.m_masker = core.getMaskerService();
        services.m_executor = core.getTaskExecutor();
        services.m_dialogService = core.getDialogService();
        return services;
    }

    // Whether a task can run at all.
    bool hasExecutor() const { return m_executor != nullptr; }

private:
    friend class TaskRunner;

    common::masker::MaskerService* m_masker = nullptr;
    common::task::DefaultTaskExecutor* m_executor = nullptr;
    DialogService* m_dialogService = nullptr;
};

} // namespace orvanta::gui::async
