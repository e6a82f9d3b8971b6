/*
 * Runs a destructive topic command from question to outcome. execute takes the selected topic's
 * name, asks for confirmation and passes the subclass's call to a task runner; the result goes to
 * the success handler, an exception to the log and an error dialog. The handlers work on copies,
 * since the command may be destroyed before the call ends.
 */
#include "gui/panels/topics/actions/TopicDestructiveAction.h"

#include "common/exception/CausedException.h"
#include "common/localization/Localization.h"
#include "common/logging/Logger.h"
#include "common/service/VeDialogService.h"
#include "gui/action/ActionHelper.h"
#include "gui/async/ViewTask.h"
#include "gui/panels/topics/TopicsPanel.h"
#include "gui/panels/topics/tasks/RefreshTopicsTask.h"
#include "logic/state/OrvantaStateManager.h"

namespace orvanta::gui::panels::topics::actions {

using common::localization::Localization;

TopicDestructiveAction::TopicDestructiveAction(const Services& services, model::cluster::ClusterContext context,
    DestructiveTexts texts, Call call, QObject* parent, Success success)
    : action::SimpleCommand(parent)
    , m_services(services)
    , m_context(std::move(context))
    , m_texts(std::move(texts))
    , m_call(std::move(call))
    , m_success(std::move(success))
{
    // Uses the member because the context parameter has already been moved from.
    bindExecutable(action::ActionHelper::needsSelectedTopic(*services.getStateManager(), m_context));
}

void TopicDestructiveAction::execute()
{
    // metaObject is virtual, so the log carries the name of the concrete command class.
    auto log = common::logging::logger(metaObject()->className());
    const auto topic = m_services.getStateManager()->getSelectedTopic(m_context)->get();
    if (!topic) {
        log->warn("No topic selected");
        return;
    }
    // The name is fixed before the question, so the call acts on the topic the user was asked
    // about even if the selection changes meanwhile.
    const QString name = topic->getName();
    auto* dialogs = m_services.getDialogService();
    if (!dialogs->showConfirmationDialogAndWait(Localization::lang(m_texts.confirmationTitle, name),
            Localization::lang(m_texts.confirmationText, name), Localization::lang(m_texts.okButton),
            Localization::lang(QStringLiteral("Cancel")))) {
        return;
    }
    // The copies let the lambdas below do without this; capturing a member directly would tie them
    // to the command.
    const auto services = std::make_shared<const Services>(m_services);
    const model::cluster::ClusterContext context = m_context;
    Call call = m_call;
    // Held in a box: a std::any made from a std::any would be a copy, not a holder.
    struct Outcome
    {
        std::any value;
    };
    const DestructiveTexts texts = m_texts;
    // The outcome is handled also when the command went with its row menu.
    async::TaskRunner(m_services)
        .runOutliving(
            Localization::lang(m_texts.maskerTextBeforeName) + name + QStringLiteral("..."),
            [services, context, name, call] { return Outcome { call(*services, context, name) }; },
            [services, context, texts, success = m_success](
                const Outcome& outcome) { success(*services, context, texts, outcome.value); },
            QString(),
            [log, texts, dialogs](std::exception_ptr error) {
                log->error("{}: {}", texts.errorLogText.toStdString(),
                    common::exception::ExceptionText::message(error).toStdString());
                dialogs->showErrorDialog(
                    Localization::lang(texts.errorTitle), Localization::lang(texts.errorText), error);
            });
}

// The default success handler. It is static because it may run after the command is gone, and it
// ignores the call's value; a command that needs the value passes its own handler.
void TopicDestructiveAction::refreshAndNotify(const Services& services, const model::cluster::ClusterContext& context,
    const DestructiveTexts& texts, const std::any&)
{
    tasks::RefreshTopicsTask(services, context).go();
    services.getDialogService()->notify(Localization::lang(texts.notification));
}

} // namespace orvanta::gui::panels::topics::actions
