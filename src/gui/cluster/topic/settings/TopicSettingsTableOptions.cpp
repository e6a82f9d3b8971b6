#include "gui/cluster/topic/settings/TopicSettingsTableOptions.h"

#include "common/localization/Localization.h"
#include "common/service/VeDialogService.h"
#include "common/task/BackgroundTask.h"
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

#include <memory>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace orvanta::gui::cluster::topic::settings {

using common::localization::Localization;
using pt::model::kafka::ConfigEntry;

TopicSettingsTableOptions::TopicSettingsTableOptions(const model::cluster::ClusterContext& context,
    const pt::model::InternalTopic& topic, const logic::injector::CoreServices& core, QWidget* maskNode)
{
    const auto services = std::make_shared<const logic::injector::CoreServices>(core);
    const QString name = topic.getName();
    QPointer<QWidget> mask(maskNode);
    auto retrieve = [services, context, name, mask](common::binding::ObservableListProperty<ConfigEntry>& items) {
        std::weak_ptr<common::binding::ObservableList<ConfigEntry>> list = items.get();
        auto task = common::task::BackgroundTask<QList<ConfigEntry>>::wrap([services, context, name] {
            return services->topics().getTopicConfig(context, name).throwIfError().getValue().value_or(
                QList<ConfigEntry>());
        });
        task->onSuccess([list](const QList<ConfigEntry>& entries) {
            if (auto target = list.lock()) {
                target->setAll(entries);
            }
        });
        auto* dialogs = services->getDialogService();
        task->onFailure([dialogs](std::exception_ptr error) {
            dialogs->showErrorDialogAndWait(Localization::lang(QStringLiteral("Error retrieving topic settings.")), error);
        });
        tasks::TopicTasks::runUnderMainMask(*services, mask, QStringLiteral("Retrieving topic settings..."), task);
    };
    m_options = Options::builder()
                    .nameFunction([](const ConfigEntry& entry) { return std::optional<QString>(entry.name); })
                    .valueFunction([](const ConfigEntry& entry) { return entry.value; })
                    .retrieveLogic(retrieve)
                    .columnKey(QStringLiteral("Key"))
                    .columnValue(QStringLiteral("Value"))
                    .searchFieldPromptText(QStringLiteral("Filter properties"))
                    .tablePlaceholderText(QStringLiteral("No topic settings"))
                    .allowRefresh(true)
                    .build();
}

} // namespace orvanta::gui::cluster::topic::settings
