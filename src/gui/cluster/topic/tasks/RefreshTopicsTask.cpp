#include "gui/cluster/topic/tasks/RefreshTopicsTask.h"

#include "common/localization/Localization.h"
#include "common/service/VeDialogService.h"
#include "logic/kafka/TopicsFacade.h"
#include "model/cluster/ClusterContext.h"
#include "pt/model/InternalTopic.h"
#include "pt/model/PartitionsIncreaseDTO.h"
#include "pt/model/PartitionsIncreaseResponseDTO.h"
#include "pt/model/ReplicationFactorChangeDTO.h"
#include "pt/model/ReplicationFactorChangeResponseDTO.h"
#include "pt/model/TopicCreationDTO.h"
#include "pt/model/TopicUpdateDTO.h"
#include "pt/model/kafka/ConfigEntry.h"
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
    const auto core = std::make_shared<const logic::injector::CoreServices>(m_core);
    const model::cluster::ClusterContext context = m_context;
    auto task = common::task::BackgroundTask<QList<InternalTopic>>::wrap([core, context] {
        return core->topics().getTopics(context, true).throwIfError().getValue().value_or(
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
