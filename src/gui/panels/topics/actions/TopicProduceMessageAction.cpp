#include "gui/panels/topics/actions/TopicProduceMessageAction.h"

#include "common/logging/Logger.h"
#include "gui/action/ActionHelper.h"
#include "gui/panels/PanelRegistry.h"
#include "logic/injector/CoreServices.h"
#include "logic/state/OrvantaStateManager.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

namespace orvanta::gui::panels::topics::actions {

TopicProduceMessageAction::TopicProduceMessageAction(const logic::injector::CoreServices& core,
    model::cluster::ClusterContext context, const panels::PanelRegistry* panels, QObject* parent)
    : action::SimpleCommand(parent)
    , m_core(core)
    , m_context(std::move(context))
    , m_panels(panels)
{
    bindExecutable(action::ActionHelper::needsSelectedTopic(*core.getStateManager(), m_context));
}

void TopicProduceMessageAction::execute()
{
    if (m_dialog && m_dialog->isVisible()) {
        return;
    }
    auto log = common::logging::logger("TopicProduceMessageAction");
    const auto topic = m_core.getStateManager()->getSelectedTopic(m_context)->get();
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
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog = dialog;
    dialog->show();
}

} // namespace orvanta::gui::panels::topics::actions
