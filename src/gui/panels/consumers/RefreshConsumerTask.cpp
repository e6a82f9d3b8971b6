#include "gui/panels/consumers/RefreshConsumerTask.h"

#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/masker/MaskerService.h"
#include "common/service/VeDialogService.h"
#include "common/task/BackgroundTask.h"
#include "common/task/DefaultTaskExecutor.h"
#include "logic/injector/CoreServices.h"
#include "logic/kafka/ConsumerGroupsFacade.h"
#include "pt/util/ErrorText.h"
#include "widgets/masker/WidgetMasker.h"

#include <stdexcept>

namespace orvanta::gui::panels::consumers {

using common::localization::Localization;
using pt::model::InternalConsumerGroup;

RefreshConsumerTask::RefreshConsumerTask(const logic::injector::CoreServices& core,
    model::cluster::ClusterContext context, QString groupId, QWidget* fallbackMaskNode, Read read)
    : m_core(core)
    , m_context(std::move(context))
    , m_groupId(std::move(groupId))
    , m_fallbackMaskNode(fallbackMaskNode)
    , m_read(std::move(read))
{
    if (!m_read) {
        m_read = [facade = core.getConsumerGroupsFacade()](
                     const model::cluster::ClusterContext& cluster, const QString& id) {
            if (!facade)
                throw std::logic_error("No Kafka facade");
            return facade->getConsumer(cluster, id, true).throwIfError().getValue();
        };
    }
}

void RefreshConsumerTask::go()
{
    using Result = std::optional<InternalConsumerGroup>;
    auto task = common::task::BackgroundTask<Result>::wrap(
        [read = m_read, context = m_context, id = m_groupId] { return read(context, id); });
    common::service::VeDialogService* dialogs = m_core.getDialogService();
    task->onSuccess([dialogs](const Result& group) {
        if (dialogs)
            dialogs->notify(Localization::lang("Refreshed %0 consumer.", group ? 1 : 0));
    });
    task->onFailure([dialogs](std::exception_ptr error) {
        common::logging::logger("RefreshConsumerTask")->error("{}", pt::util::errorMessageOrNull(error).toStdString());
        if (dialogs)
            dialogs->showErrorDialogAndWait(Localization::lang("Error retrieving consumer."), error);
    });
    const QString text = QStringLiteral("Retrieving consumers overview...");
    common::masker::MaskerService* masker = m_core.getMaskerService();
    if (masker && masker->getMaskerPane())
        masker->executeWithMaskerPane(masker->getMaskerPane(), text, task);
    else if (masker && m_fallbackMaskNode)
        widgets::masker::WidgetMasker::executeWithMasker(*masker, m_fallbackMaskNode, text, task);
    else if (auto* executor = m_core.getTaskExecutor())
        executor->execute(task);
    else
        throw std::logic_error("No task executor");
}

} // namespace orvanta::gui::panels::consumers
