/*
 * Joins an action description and a command in an OrvantaAction, the adapter behind each control
 * built here. Menu and check entries are that adapter itself; buttons and existing entries keep it
 * as a child and take their state from it. Changes in the command then reach the control through
 * signals, while text and accelerator are set while building. The icon comes from the description.
 */
#include "gui/action/ActionFactory.h"

#include "gui/action/OrvantaAction.h"
#include "gui/action/SimpleCommand.h"
#include "gui/keyboard/KeyBindingRepository.h"

#include <QtCore/QPointer>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace orvanta::gui::action {

// Keeps only a reference, so the repository must outlive the factory.
ActionFactory::ActionFactory(const keyboard::KeyBindingRepository& keyBindingRepository)
    : m_keyBindingRepository(keyBindingRepository)
{ }

// The command may be null; the tooltip is then the entry's text. With a command, its status
// message is applied once now and again on each change, until the entry is destroyed.
QAction* ActionFactory::createMenuItem(ActionRef action, SimpleCommand* command, QObject* parent)
{
    auto* item = new OrvantaAction(*action, command, m_keyBindingRepository, parent);
    setGraphic(item, action);
    // A non-blank status message shows as the entry's tooltip.
    const auto applyStatus = [item](const QString& message) {
        const bool blank = message.trimmed().isEmpty();
        item->setToolTip(blank ? item->text() : message);
        // Qt menus hide the tooltips of their entries by default, so each menu holding this entry
        // at that moment is switched on. A blank message does not switch it off again.
        for (QObject* widget : item->associatedObjects()) {
            if (auto* menu = qobject_cast<QMenu*>(widget); menu && !blank) {
                menu->setToolTipsVisible(true);
            }
        }
    };
    if (command) {
        applyStatus(command->getStatusMessage());
        QObject::connect(command, &SimpleCommand::statusMessageChanged, item, applyStatus);
    } else {
        applyStatus(QString());
    }
    return item;
}

QAction* ActionFactory::createMenuItem(const QString& id, ActionRef action, SimpleCommand* command, QObject* parent)
{
    QAction* item = createMenuItem(action, command, parent);
    item->setObjectName(id);
    return item;
}

// Call this once per entry: each call adds another adapter, and one click would then trigger them
// all.
QAction* ActionFactory::configureMenuItem(ActionRef action, SimpleCommand* command, QAction* menuItem)
{
    auto* adapter = new OrvantaAction(*action, command, m_keyBindingRepository, menuItem);
    menuItem->setText(adapter->text());
    menuItem->setShortcut(adapter->shortcut());
    menuItem->setToolTip(adapter->text());
    menuItem->setStatusTip(adapter->statusTip());
    setGraphic(menuItem, action);
    menuItem->setEnabled(adapter->isEnabled());
    // Enablement and triggering run in opposite directions: the adapter enables the entry, the
    // entry triggers the adapter.
    QObject::connect(adapter, &QAction::enabledChanged, menuItem, &QAction::setEnabled);
    QObject::connect(menuItem, &QAction::triggered, adapter, &QAction::trigger);
    return menuItem;
}

QAction* ActionFactory::createCheckMenuItem(
    ActionRef action, SimpleCommand* command, const util::BooleanBinding::Pointer& selected, QObject* parent)
{
    auto* item = new OrvantaAction(*action, command, m_keyBindingRepository, parent);
    item->setCheckable(true);
    if (selected) {
        item->setChecked(selected->get());
        // The subscription lives in the binding, not in the entry, so its callback must cope with
        // an entry that is gone.
        QPointer<QAction> guard(item);
        const common::binding::Subscription subscription = selected->subscribe([guard](const bool& value) {
            if (guard) {
                guard->setChecked(value);
            }
        });
        // Ends the subscription with the entry; the captured pointer stays available for that
        // moment.
        QObject::connect(item, &QObject::destroyed, [subscription, selected] { subscription.unsubscribe(); });
        // Choosing the entry toggles the mark; the binding has the last word
        // once the command has run.
        QObject::connect(item, &QAction::triggered, item, [guard, selected] {
            if (guard) {
                // If the binding is false, a click first sets the mark; when the command leaves
                // the binding false, this clears it again. setChecked() does not emit triggered,
                // so there is no loop.
                guard->setChecked(selected->get());
            }
        });
    }
    setGraphic(item, action);
    return item;
}

QMenu* ActionFactory::createMenu(ActionRef action, QWidget* parent)
{
    auto* menu = new QMenu(action->getText(), parent);
    // This adapter has no command and serves only to compose the tooltip; the menu deletes it.
    auto* adapter = new OrvantaAction(*action, m_keyBindingRepository, menu);
    menu->setToolTip(adapter->longText());
    menu->setIcon(action->getGraphic());
    return menu;
}

QMenu* ActionFactory::createSubMenu(ActionRef action, const QList<QAction*>& items, QWidget* parent)
{
    QMenu* menu = createMenu(action, parent);
    for (QAction* item : items) {
        // addAction() does not take ownership, so entries without a parent are given to the menu.
        // Those with one stay with it and must live as long as they are shown.
        if (item->parent() == nullptr) {
            item->setParent(menu);
        }
        menu->addAction(item);
    }
    return menu;
}

// The adapter becomes the button's default action, so a click triggers it. Its accelerator is
// cleared because it could otherwise clash with that of a menu entry for the same action.
QToolButton* ActionFactory::button(ActionRef action, SimpleCommand* command, QWidget* parent, bool showText)
{
    auto* button = new QToolButton(parent);
    auto* adapter = new OrvantaAction(*action, command, m_keyBindingRepository, button);
    // Buttons carry no accelerator.
    adapter->setShortcut(QKeySequence());
    button->setDefaultAction(adapter);
    button->setToolButtonStyle(showText ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    // Set after setDefaultAction(), which replaces the button's icon with the adapter's.
    button->setIcon(action->getGraphic());
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QToolButton* ActionFactory::createButton(ActionRef action, SimpleCommand* command, QWidget* parent)
{
    return button(action, command, parent, true);
}

QToolButton* ActionFactory::createIconButton(ActionRef action, SimpleCommand* command, QWidget* parent)
{
    QToolButton* iconButton = button(action, command, parent, false);
    iconButton->setProperty("styleClass", QStringList { QStringLiteral("icon-button") });
    return iconButton;
}

QToolButton* ActionFactory::createIconButton(
    const QString& id, ActionRef action, SimpleCommand* command, QWidget* parent)
{
    QToolButton* iconButton = createIconButton(action, command, parent);
    iconButton->setObjectName(id);
    return iconButton;
}

// A null graphic removes the icon the entry had before.
void ActionFactory::setGraphic(QAction* menuItem, ActionRef action)
{
    menuItem->setIcon(action->getGraphic());
}

} // namespace orvanta::gui::action
