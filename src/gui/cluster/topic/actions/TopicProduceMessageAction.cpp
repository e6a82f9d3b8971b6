#include "gui/cluster/topic/actions/TopicProduceMessageAction.h"

#include "common/logging/Logger.h"
#include "gui/action/ActionHelper.h"
#include "logic/injector/CoreServices.h"
#include "logic/state/OrvantaStateManager.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

namespace orvanta::gui::cluster::topic::actions {

namespace {

TopicProduceMessageAction::DialogFactory& dialogFactory()
{
    static TopicProduceMessageAction::DialogFactory factory;
    return factory;
}

} // namespace

void TopicProduceMessageAction::setDialogFactory(DialogFactory factory)
{
    dialogFactory() = std::move(factory);
}

TopicProduceMessageAction::TopicProduceMessageAction(const logic::injector::CoreServices& core,
    model::cluster::ClusterContext context, QObject* parent)
    : action::SimpleCommand(parent)
    , m_core(core)
    , m_context(std::move(context))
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
    if (!dialogFactory()) {
        log->warn("The produce dialog is not available");
        return;
    }
    QDialog* dialog = dialogFactory()(m_core, m_context, *topic, QApplication::activeWindow());
    if (dialog == nullptr) {
        return;
    }
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog = dialog;
    dialog->show();
}

} // namespace orvanta::gui::cluster::topic::actions
