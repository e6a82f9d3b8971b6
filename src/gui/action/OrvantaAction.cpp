/*
 * Turns an action description into a Qt action and, when a command is given, ties the two
 * together: triggering runs the command, and its executable flag and status message flow back into
 * the action. The description is held by reference and must outlive the action.
 */
#include "gui/action/OrvantaAction.h"

#include "gui/action/SimpleCommand.h"
#include "gui/keyboard/KeyBindingRepository.h"

namespace orvanta::gui::action {

OrvantaAction::OrvantaAction(const Action& action, const keyboard::KeyBindingRepository& repository, QObject* parent)
    : QAction(action.getText(), parent)
    , m_action(action)
{
    if (action.getIcon()) {
        setIcon(action.getGraphic());
    }
    // A shortcut is set only if the description names a key binding and the repository has a
    // combination for it.
    if (const auto binding = action.getKeyBinding()) {
        if (const auto combination = repository.getKeyCombination(*binding)) {
            setShortcut(combination->toKeySequence());
        }
    }
    setLongText(action.getDescription());
}

OrvantaAction::OrvantaAction(
    const Action& action, SimpleCommand* command, const keyboard::KeyBindingRepository& repository, QObject* parent)
    : OrvantaAction(action, repository, parent)
{
    m_command = command;
    // Without a command the action stays enabled, and triggering it runs nothing from here.
    if (command == nullptr) {
        return;
    }
    if (command->parent() == nullptr) {
        command->setParent(this);
    }
    // The command is the connection's context, so the connection ends when the command is
    // destroyed.
    connect(this, &QAction::triggered, command, [command] { command->execute(); });
    // The signal reports only later changes, so the current flag is copied first.
    setEnabled(command->isExecutable());
    connect(command, &SimpleCommand::executableChanged, this, &QAction::setEnabled);
    const QString description = action.getDescription();
    // Replaces the plain description set by the delegated constructor. The two strings are joined
    // without a separator, so a message has to bring its own.
    setLongText(description + command->getStatusMessage());
    connect(command, &SimpleCommand::statusMessageChanged, this,
        [this, description](const QString& message) { setLongText(description + message); });
}

void OrvantaAction::setLongText(const QString& text)
{
    m_longText = text;
    setStatusTip(text);
    setToolTip(text.isEmpty() ? m_action.getText() : text);
    Q_EMIT longTextChanged(text);
}

} // namespace orvanta::gui::action
