#pragma once

#include "gui/action/Action.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>

namespace orvanta::gui::keyboard {
class KeyBindingRepository;
}

namespace orvanta::gui::action {

class SimpleCommand;

// The Qt action of one control: text, icon, accelerator and long text of
// an action description; with a command, triggering runs it and the action
// is disabled while the command may not run. The long text is the
// description followed by the command's status message; it is the action's
// status tip, and its tooltip (the text when the long text is empty).
class OrvantaAction : public QAction
{
    Q_OBJECT

public:
    OrvantaAction(const Action& action, const keyboard::KeyBindingRepository& repository, QObject* parent = nullptr);
    // A command without parent becomes the action's child and lives as long as it.
    OrvantaAction(const Action& action, SimpleCommand* command, const keyboard::KeyBindingRepository& repository,
        QObject* parent = nullptr);

    QString longText() const { return m_longText; }
    SimpleCommand* command() const { return m_command; }
    const Action& description() const { return m_action; }

Q_SIGNALS:
    void longTextChanged(const QString& longText);

private:
    void setLongText(const QString& text);

    const Action& m_action;
    QPointer<SimpleCommand> m_command;
    QString m_longText;
};

} // namespace orvanta::gui::action
