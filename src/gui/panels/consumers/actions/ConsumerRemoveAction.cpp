/*
 * Deletes a consumer group in three steps: find the target, ask for confirmation, then run the
 * deletion in the background. The cluster's stored list changes only after the deletion succeeded,
 * and views that listen to that list follow from there. A failure is logged and shown in a dialog,
 * and leaves the store untouched.
 */
#include "gui/panels/consumers/actions/ConsumerRemoveAction.h"

#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"
#include "gui/action/ActionHelper.h"
#include "gui/async/ViewTask.h"
#include "gui/panels/consumers/ConsumerGroupLookup.h"
#include "logic/kafka/ConsumerGroupsFacade.h"
#include "logic/kafka/KafkaResult.h"
#include "pt/util/ErrorText.h"

namespace orvanta::gui::panels::consumers::actions {

using common::localization::Localization;

ConsumerRemoveAction::ConsumerRemoveAction(Services services, model::cluster::ClusterContext cluster,
    async::TaskRunner& runner, QObject* context, std::optional<QString> rowGroupId, QObject* parent)
    : SimpleCommand(parent)
    , m_services(std::move(services))
    , m_cluster(std::move(cluster))
    , m_runner(runner)
    , m_context(context)
    , m_rowGroupId(std::move(rowGroupId))
{
    // Only a command without its own row follows the cluster's selection; one made for a row keeps
    // its group whatever is selected.
    if (!m_rowGroupId)
        bindExecutable(action::ActionHelper::needsSelectedConsumer(*m_services.getStateManager(), m_cluster));
}

void ConsumerRemoveAction::execute()
{
    auto log = common::logging::logger("ConsumerRemoveAction");
    const auto group = ConsumerGroupLookup::target(*m_services.getStateManager(), m_cluster, m_rowGroupId);
    if (!group) {
        log->warn("No consumer group selected");
        return;
    }
    // The id is copied before the question is asked, so the group named in the dialog is the one
    // deleted, even if the selection changes meanwhile.
    const QString groupId = group->getGroupId();
    common::service::VeDialogService* dialogs = m_services.getDialogService();
    // Without a dialog service nobody can confirm, so nothing is deleted. The callbacks below rely
    // on this check and use the pointer without testing it again.
    if (!dialogs
        || !dialogs->showConfirmationDialogAndWait(
            Localization::lang(QStringLiteral("Delete consumer group %0"), groupId),
            Localization::lang(QStringLiteral("Are you sure you want to delete consumer group %0?"), groupId),
            Localization::lang(QStringLiteral("Delete")), Localization::lang(QStringLiteral("Cancel"))))
        return;
    // Local copies let the callbacks work without touching this command, which may be gone by the
    // time they run. The store and dialog service are captured as plain pointers and must outlive
    // the task.
    const Services services = m_services;
    auto* store = m_services.getStateManager();
    const model::cluster::ClusterContext cluster = m_cluster;
    // The panel, not this command: a context menu's command goes with its menu.
    m_runner.run(
        m_context ? m_context.data() : this,
        QStringLiteral("Deleting consumer group ") + groupId + QStringLiteral("..."),
        [services, cluster, groupId] {
            // Failure is signalled by the throw, not by the boolean: a missing value counts as
            // true, and the success callback ignores the flag.
            return services.consumerGroups()
                .deleteConsumerGroup(cluster, groupId)
                .throwIfError()
                .getValue()
                .value_or(true);
        },
        [store, dialogs, cluster, groupId](bool) {
            // The group leaves the list at once; a read of it would only fail.
            store->removeClusterConsumer(cluster, groupId);
            // Clearing the selection after the removal keeps it from pointing at a group that is
            // no longer listed.
            store->setSelectedConsumer(cluster, std::nullopt);
            dialogs->notify(Localization::lang(QStringLiteral("Deleted consumer group.")));
        },
        QString(),
        [dialogs](std::exception_ptr error) {
            // The logger is fetched again by name instead of being captured from execute.
            common::logging::logger("ConsumerRemoveAction")
                ->error("A problem occurred when trying to delete consumer group: {}",
                    pt::util::errorMessageOrNull(error).toStdString());
            dialogs->showErrorDialog(Localization::lang(QStringLiteral("Delete consumer group")),
                Localization::lang(QStringLiteral("Could not delete consumer group.")), error);
        });
}

} // namespace orvanta::gui::panels::consumers::actions
