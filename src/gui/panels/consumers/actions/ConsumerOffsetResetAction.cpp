/*
 * Opens an offset reset dialog for a consumer group and remembers it by group id, so that a
 * repeated request can find it. The target group is looked up at each execution, not when the
 * command is made.
 */
#include "gui/panels/consumers/actions/ConsumerOffsetResetAction.h"

#include "common/service/VeDialogService.h"
#include "gui/action/ActionHelper.h"
#include "gui/panels/consumers/ConsumerGroupLookup.h"
#include "gui/panels/consumers/ConsumerOffsetResetDialogView.h"

namespace orvanta::gui::panels::consumers::actions {

ConsumerOffsetResetAction::ConsumerOffsetResetAction(
    Services services, model::cluster::ClusterContext cluster, std::optional<QString> rowGroupId, QObject* parent)
    : SimpleCommand(parent)
    , m_services(std::move(services))
    , m_cluster(std::move(cluster))
    , m_rowGroupId(std::move(rowGroupId))
{
    // A command made for a row already has its target, so its availability isn't tied to the
    // selection.
    if (!m_rowGroupId)
        bindExecutable(action::ActionHelper::needsSelectedConsumer(*m_services.getStateManager(), m_cluster));
}

void ConsumerOffsetResetAction::execute()
{
    const auto group = ConsumerGroupLookup::target(*m_services.getStateManager(), m_cluster, m_rowGroupId);
    if (!group)
        return;
    const QPointer<QDialog> open = m_dialogs.value(group->getGroupId());
    if (open && open->isVisible())
        return;
    auto* dialog = new ConsumerOffsetResetDialogView(m_services, m_cluster, *group);
    // Closing deletes the dialog, which clears the guarded pointer in m_dialogs. The stale entry
    // then reads as null, and the next request replaces it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialogs.insert(group->getGroupId(), dialog);
    if (auto* dialogs = m_services.getDialogService())
        dialogs->showCustomDialog(*dialog);
    else
        dialog->show();
}

} // namespace orvanta::gui::panels::consumers::actions
