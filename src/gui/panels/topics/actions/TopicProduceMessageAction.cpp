/*
 * Shows a produce dialog for the topic currently selected in one cluster, keeping at most one
 * visible at a time. The state manager supplies both the executable condition and, at execution,
 * the topic itself, while the panel registry builds the dialog. The opened dialog deletes itself
 * on close, and a guarded pointer tracks it between calls.
 */
#include "gui/panels/topics/actions/TopicProduceMessageAction.h"

#include "common/logging/Logger.h"
#include "gui/action/ActionHelper.h"
#include "gui/panels/PanelRegistry.h"
#include "gui/panels/topics/TopicsPanel.h"
#include "logic/state/OrvantaStateManager.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

namespace orvanta::gui::panels::topics::actions {

TopicProduceMessageAction::TopicProduceMessageAction(const Services& services, model::cluster::ClusterContext context,
    const panels::PanelRegistry* panels, QObject* parent)
    : action::SimpleCommand(parent)
    , m_services(services)
    , m_context(std::move(context))
    , m_panels(panels)
{
    bindExecutable(action::ActionHelper::needsSelectedTopic(*services.getStateManager(), m_context));
}

void TopicProduceMessageAction::execute()
{
    // Closing hides the dialog before its deferred deletion clears the pointer, so both tests are
    // needed: a hidden dialog does not block a new one.
    if (m_dialog && m_dialog->isVisible()) {
        return;
    }
    auto log = common::logging::logger("TopicProduceMessageAction");
    const auto topic = m_services.getStateManager()->getSelectedTopic(m_context)->get();
    if (!topic) {
        log->warn("No topic selected");
        return;
    }
    QDialog* dialog
        = m_panels ? m_panels->createProduceDialog(m_context, *topic, QApplication::activeWindow()) : nullptr;
    if (dialog == nullptr) {
        log->warn("The produce dialog is not available");
        return;
    }
    // Set before show(), which returns at once; m_dialog turns null by itself once the dialog is
    // deleted.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog = dialog;
    dialog->show();
}

} // namespace orvanta::gui::panels::topics::actions
