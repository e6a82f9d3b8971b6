/*
 * Opens the create/update dialog and remembers it by key, so that a second run finds the one
 * already showing.
 */
#include "gui/panels/topics/actions/TopicCreateUpdateAction.h"

#include "gui/action/ActionHelper.h"
#include "gui/panels/topics/TopicsPanel.h"
#include "gui/panels/topics/create/TopicCreateUpdateDialogView.h"
#include "logic/state/OrvantaStateManager.h"

#include <QtWidgets/QApplication>

namespace orvanta::gui::panels::topics::actions {

TopicCreateUpdateAction::TopicCreateUpdateAction(
    const Services& services, model::cluster::ClusterContext context, bool update, QObject* parent)
    : action::SimpleCommand(parent)
    , m_services(services)
    , m_context(std::move(context))
    , m_update(update)
{
    // Only update mode depends on a selection.
    if (m_update) {
        bindExecutable(action::ActionHelper::needsSelectedTopic(*services.getStateManager(), m_context));
    }
}

void TopicCreateUpdateAction::execute()
{
    const auto topic = m_services.getStateManager()->getSelectedTopic(m_context)->get();
    if (m_update && !topic) {
        return;
    }
    // An action has one mode for life and its own map, so a topic named "create" cannot clash with
    // the create dialog's key.
    const QString key = m_update ? topic->getName() : QStringLiteral("create");
    const QPointer<QDialog> open = m_dialogs.value(key);
    if (open && open->isVisible()) {
        return;
    }
    auto* dialog
        = new create::TopicCreateUpdateDialogView(m_services, m_context, m_update, QApplication::activeWindow());
    // Closing deletes the dialog and clears its QPointer, so the entry left in the map reads as
    // null and the next run opens a new dialog.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialogs.insert(key, dialog);
    dialog->show();
}

} // namespace orvanta::gui::panels::topics::actions
