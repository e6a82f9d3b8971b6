/*
 * Builds the options that let a generic key/value table show and reload a topic's configuration.
 * Building them loads nothing: the retrieve function is stored, and each call of it starts one
 * task that fetches the entries and then fills the table's list. Failures travel as exceptions
 * from the work function to the error handler, which shows a dialog.
 */
#include "gui/panels/topics/settings/TopicSettingsTableOptions.h"

#include "common/localization/Localization.h"
#include "common/service/VeDialogService.h"
#include "gui/async/ViewTask.h"
#include "gui/panels/topics/TopicsPanel.h"
#include "kafka/model/ConfigEntry.h"
#include "logic/kafka/TopicsFacade.h"
#include "model/cluster/ClusterContext.h"
#include "model/dto/InternalTopic.h"
#include "model/dto/PartitionsIncreaseDTO.h"
#include "model/dto/PartitionsIncreaseResponseDTO.h"
#include "model/dto/ReplicationFactorChangeDTO.h"
#include "model/dto/ReplicationFactorChangeResponseDTO.h"
#include "model/dto/TopicCreationDTO.h"
#include "model/dto/TopicUpdateDTO.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>
#include <memory>

namespace orvanta::gui::panels::topics::settings {

using common::localization::Localization;
using pt::model::kafka::ConfigEntry;

TopicSettingsTableOptions::TopicSettingsTableOptions(const model::cluster::ClusterContext& context,
    const pt::model::InternalTopic& topic, const Services& given, QWidget* maskNode)
{
    // The retrieve function outlives this constructor, so it needs its own copy of the services.
    // Sharing one const copy lets the nested lambdas hold it without copying it again.
    const auto services = std::make_shared<const Services>(given);
    const QString name = topic.getName();
    // Turns null when the widget is destroyed, so a later refresh does not reach for a dangling
    // pointer.
    QPointer<QWidget> mask(maskNode);
    auto retrieve = [services, context, name, mask](common::binding::ObservableListProperty<ConfigEntry>& items) {
        // Held weakly so that a running load does not keep the list alive. If the table has
        // dropped it by the time the answer comes, the entries are discarded.
        std::weak_ptr<common::binding::ObservableList<ConfigEntry>> list = items.get();
        auto* dialogs = services->getDialogService();
        // The view the mask covers is the context: once it is gone, neither
        // the answer nor an error dialog comes.
        async::TaskRunner(*services, async::Mask::MainWindow, mask)
            .run(
                mask.data(), QStringLiteral("Retrieving topic settings..."),
                [services, context, name] {
                    // An error result is thrown here and ends in the error handler. A success
                    // without a value counts as an empty list, which clears the table instead of
                    // leaving old entries.
                    return services->topics()
                        .getTopicConfig(context, name)
                        .throwIfError()
                        .getValue()
                        .value_or(QList<ConfigEntry>());
                },
                [list](const QList<ConfigEntry>& entries) {
                    if (auto target = list.lock()) {
                        // Replaces the whole content, so settings that no longer exist disappear
                        // and a repeated refresh adds no duplicates.
                        target->setAll(entries);
                    }
                },
                QString(),
                [dialogs](std::exception_ptr error) {
                    dialogs->showErrorDialog(
                        Localization::lang(QStringLiteral("Error retrieving topic settings.")), error);
                });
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

} // namespace orvanta::gui::panels::topics::settings
