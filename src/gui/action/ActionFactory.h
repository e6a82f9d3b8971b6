#pragma once

#include "gui/action/StandardActions.h"
#include "gui/util/BooleanBinding.h"

#include <QtCore/QList>
#include <QtCore/QString>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace orvanta::gui::keyboard {
class KeyBindingRepository;
}

namespace orvanta::gui::action {

class SimpleCommand;

// Builds every menu entry, sub-menu, check entry and button from a pair of
// an action description and a command. A menu entry is a QAction the caller
// adds to its menu; the command becomes a child of the control unless it
// has a parent already. Accelerators are read from the repository when the
// control is built.
class ActionFactory
{
public:
    explicit ActionFactory(const keyboard::KeyBindingRepository& keyBindingRepository);

    QAction* createMenuItem(ActionRef action, SimpleCommand* command, QObject* parent = nullptr);
    QAction* createMenuItem(const QString& id, ActionRef action, SimpleCommand* command, QObject* parent = nullptr);
    // Wires an existing entry (one from a .ui file, say) to the pair: text,
    // icon, accelerator, tooltip and enablement follow, choosing it runs the command.
    QAction* configureMenuItem(ActionRef action, SimpleCommand* command, QAction* menuItem);
    // The check mark follows the binding; choosing the entry runs the command.
    QAction* createCheckMenuItem(ActionRef action, SimpleCommand* command,
        const util::BooleanBinding::Pointer& selected, QObject* parent = nullptr);
    // A menu with the action's text and icon, without command.
    QMenu* createMenu(ActionRef action, QWidget* parent = nullptr);
    QMenu* createSubMenu(ActionRef action, const QList<QAction*>& items, QWidget* parent = nullptr);
    // A button with text and icon that takes no keyboard focus.
    QToolButton* createButton(ActionRef action, SimpleCommand* command, QWidget* parent = nullptr);
    // A button with only the icon, style class exactly "icon-button".
    QToolButton* createIconButton(ActionRef action, SimpleCommand* command, QWidget* parent = nullptr);
    QToolButton* createIconButton(
        const QString& id, ActionRef action, SimpleCommand* command, QWidget* parent = nullptr);

    // Replaces the entry's icon by a new graphic of the action's icon (none without).
    static void setGraphic(QAction* menuItem, ActionRef action);

    const keyboard::KeyBindingRepository& keyBindingRepository() const { return m_keyBindingRepository; }

private:
    QToolButton* button(ActionRef action, SimpleCommand* command, QWidget* parent, bool showText);

    const keyboard::KeyBindingRepository& m_keyBindingRepository;
};

} // namespace orvanta::gui::action
