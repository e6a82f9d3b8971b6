#include "gui/util/FXDialog.h"

#include "gui/keyboard/KeyBindingRepository.h"
#include "gui/keyboard/WindowKeyBindings.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

namespace orvanta::gui::util {

namespace {

QMessageBox::Icon iconOf(FXDialog::AlertType type)
{
    switch (type) {
    case FXDialog::AlertType::ERROR:
        return QMessageBox::Critical;
    case FXDialog::AlertType::WARNING:
        return QMessageBox::Warning;
    case FXDialog::AlertType::INFORMATION:
        return QMessageBox::Information;
    case FXDialog::AlertType::CONFIRMATION:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

FXDialog::FXDialog(AlertType type, bool isModal, QWidget* parent)
    : QMessageBox(parent)
    , m_type(type)
{
    setIcon(iconOf(type));
    setText(QString());
    if (type == AlertType::CONFIRMATION) {
        setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    } else {
        setStandardButtons(QMessageBox::Ok);
    }
    setDialogIcon(productIcon());
    setWindowModality(isModal ? Qt::ApplicationModal : Qt::NonModal);
}

FXDialog::FXDialog(AlertType type, const QString& title, QWidget* parent)
    : FXDialog(type, title, true, parent)
{ }

FXDialog::FXDialog(AlertType type, const QString& title, bool isModal, QWidget* parent)
    : FXDialog(type, isModal, parent)
{
    setWindowTitle(title);
}

void FXDialog::setDialogIcon(const QIcon& icon)
{
    if (!icon.isNull()) {
        setWindowIcon(icon);
    }
}

QIcon FXDialog::productIcon()
{
    return QApplication::windowIcon();
}

QAbstractButton* FXDialog::showAndWait()
{
    m_closedWithoutButton = false;
    exec();
    return chosenButton();
}

void FXDialog::showEvent(QShowEvent* event)
{
    m_closedWithoutButton = false;
    QMessageBox::showEvent(event);
}

void FXDialog::keyPressEvent(QKeyEvent* event)
{
    if (keyboard::WindowKeyBindings::of(this).checkKeyCombinationEquality(keyboard::KeyBinding::CLOSE, *event)) {
        event->accept();
        closeWithoutButton();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Escape closes only while it is the close key.
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void FXDialog::closeEvent(QCloseEvent* event)
{
    event->accept();
    closeWithoutButton();
}

void FXDialog::closeWithoutButton()
{
    m_closedWithoutButton = true;
    done(QDialog::Rejected);
}

} // namespace orvanta::gui::util
