#include "gui/cluster/topic/settings/TopicSettingsTableOptions.h"

#include "common/localization/Localization.h"
#include "common/service/VeDialogService.h"
#include "common/task/BackgroundTask.h"
#include "gui/cluster/topic/tasks/TopicFacade.h"
#include "gui/cluster/topic/tasks/TopicTasks.h"
#include "logic/injector/CoreServices.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace orvanta::gui::cluster::topic::settings {

using common::localization::Localization;
using pt::model::kafka::ConfigEntry;

TopicSettingsTableOptions::TopicSettingsTableOptions(const model::cluster::ClusterContext& context,
    const pt::model::InternalTopic& topic, const logic::injector::CoreServices& core, QWidget* maskNode)
{
    const logic::injector::CoreServices* services = &core;
    const QString name = topic.getName();
    QPointer<QWidget> mask(maskNode);
    auto retrieve = [services, context, name, mask](common::binding::ObservableListProperty<ConfigEntry>& items) {
        std::weak_ptr<common::binding::ObservableList<ConfigEntry>> list = items.get();
        auto task = common::task::BackgroundTask<QList<ConfigEntry>>::wrap([services, context, name] {
            return tasks::TopicFacade::of(*services).getTopicConfig(context, name).throwIfError().getValue().value_or(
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
