#include "gui/util/BaseDialog.h"

#include "gui/keyboard/KeyBindingRepository.h"
#include "gui/keyboard/WindowKeyBindings.h"
#include "gui/util/FXDialog.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

namespace orvanta::gui::util {

using keyboard::KeyBinding;

BaseDialog::BaseDialog(QWidget* parent)
    : QDialog(parent)
{
    // Key presses are seen before the focused control, so that the
    // default-action key is not taken by a focused button first.
    qApp->installEventFilter(this);
    setDialogIcon(FXDialog::productIcon());
    setSizeGripEnabled(true);
}

BaseDialog::~BaseDialog()
{
    qApp->removeEventFilter(this);
}

void BaseDialog::setDialogIcon(const QIcon& icon)
{
    if (!icon.isNull()) {
        setWindowIcon(icon);
    }
}

QDialogButtonBox* BaseDialog::buttonBox() const
{
    return findChild<QDialogButtonBox*>();
}

QAbstractButton* BaseDialog::getDefaultButton() const
{
    QDialogButtonBox* box = buttonBox();
    if (box == nullptr) {
        return nullptr;
    }
    // Children keep the order in which the buttons were added.
    const QList<QAbstractButton*> shown = box->buttons();
    for (QObject* child : box->children()) {
        auto* button = qobject_cast<QAbstractButton*>(child);
        if (button == nullptr || !shown.contains(button)) {
            continue;
        }
        const QDialogButtonBox::ButtonRole role = box->buttonRole(button);
        if (role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::YesRole) {
            return button;
        }
    }
    return box->button(QDialogButtonBox::Ok);
}

bool BaseDialog::isOwnKeyTarget(QObject* receiver) const
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    return widget != nullptr && isVisible() && (widget == this || isAncestorOf(widget));
}

void BaseDialog::polishButton(QPushButton* button)
{
    // Only the button marked default looks like one. Qt would make any
    // focused button the default and draw its text bold, wider than the
    // button was laid out for; Enter still fires the focused button (below).
    if (!button->isDefault()) {
        button->setAutoDefault(false);
    } else if (!button->font().bold()) {
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
    }
}

void BaseDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A button box makes its accept button the default when it shows.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        polishButton(button);
    }
}

bool BaseDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish) {
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button != nullptr && isAncestorOf(button)) {
            polishButton(button);
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress || !isOwnKeyTarget(watched)) {
        return QDialog::eventFilter(watched, event);
    }
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const keyboard::KeyBindingRepository& keys = keyboard::WindowKeyBindings::of(this);
    if (keys.checkKeyCombinationEquality(KeyBinding::DEFAULT_DIALOG_ACTION, *keyEvent)) {
        if (QAbstractButton* button = getDefaultButton(); button && button->isEnabled()) {
            button->click();
        }
        return true;
    }
    const bool enter = keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter;
    if (enter && keyEvent->modifiers() == Qt::NoModifier) {
        if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
            if (button->isEnabled()) {
                button->click();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void BaseDialog::keyPressEvent(QKeyEvent* event)
{
    if (keyboard::WindowKeyBindings::of(this).checkKeyCombinationEquality(KeyBinding::CLOSE, *event)) {
        event->accept();
        reject();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Escape closes only while it is the close key.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace orvanta::gui::util
