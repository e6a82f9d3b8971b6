#include "gui/cluster/topic/tasks/RefreshTopicsTask.h"

#include "common/localization/Localization.h"
#include "common/service/VeDialogService.h"
#include "gui/cluster/topic/tasks/TopicFacade.h"
#include "gui/cluster/topic/tasks/TopicTasks.h"
#include "logic/injector/CoreServices.h"

namespace orvanta::gui::cluster::topic::tasks {

using common::localization::Localization;
using pt::model::InternalTopic;

RefreshTopicsTask::RefreshTopicsTask(const logic::injector::CoreServices& core,
    model::cluster::ClusterContext context, QWidget* fallbackMaskNode)
    : m_core(core)
    , m_context(std::move(context))
    , m_fallbackMaskNode(fallbackMaskNode)
{
}

void RefreshTopicsTask::go()
{
    const logic::injector::CoreServices* core = &m_core;
    const model::cluster::ClusterContext context = m_context;
    auto task = common::task::BackgroundTask<QList<InternalTopic>>::wrap([core, context] {
        return TopicFacade::of(*core).getTopics(context, true).throwIfError().getValue().value_or(
            QList<InternalTopic>());
    });
    auto* dialogs = m_core.getDialogService();
    task->onSuccess([dialogs](const QList<InternalTopic>& topics) {
        dialogs->notify(Localization::lang(QStringLiteral("Found %0 topics."), QString::number(topics.size())));
    });
    task->onFailure([dialogs](std::exception_ptr error) {
        dialogs->showErrorDialogAndWait(Localization::lang(QStringLiteral("Error retrieving topic list.")), error);
    });
    TopicTasks::runUnderMainMask(m_core, m_fallbackMaskNode, QStringLiteral("Retrieving topics..."), task);
}

} // namespace orvanta::gui::cluster::topic::tasks
