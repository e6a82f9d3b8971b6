#include "gui/util/FXDialog.h"

#include "gui/keyboard/KeyBindingRepository.h"
#include "gui/keyboard/WindowKeyBindings.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <algorithm>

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
    // The texts carry messages of brokers, registries and the update server.
    setTextFormat(Qt::PlainText);
    if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setOpenExternalLinks(false);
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

void FXDialog::setInformativeText(const QString& text)
{
    // The box makes its label for a text it reads as rich text when it looks
    // like HTML, and lets its links open: the label is made with a plain
    // text and then given the text, as plain text.
    QMessageBox::setInformativeText(text.isEmpty() ? text : QStringLiteral(" "));
    if (text.isEmpty())
        return;
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    if (label == nullptr) {
        QMessageBox::setInformativeText(Qt::convertFromPlainText(text));
        return;
    }
    label->setTextFormat(Qt::PlainText);
    label->setOpenExternalLinks(false);
    label->setText(text);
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
    fitTitleAndButtons();
}

void FXDialog::fitTitleAndButtons()
{
    // A button that is or may become the default draws its text bold; the
    // details button shows two texts in turn. Each keeps room for the widest.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        QStringList texts { button->text() };
        if (!buttons().contains(button))
            texts = { QMessageBox::tr("Show Details..."), QMessageBox::tr("Hide Details..."), button->text() };
        QFont bold = button->font();
        bold.setBold(true);
        const QFontMetrics widest(bold);
        // What the style keeps around the text: frame, padding and icon, and
        // a little more for the wider frame of a focused or default button.
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = button->rect();
        const int around = button->width()
            - button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width()
            + (button->icon().isNull() ? 0 : button->iconSize().width() + 4) + kStateFrameRoom;
        int needed = 0;
        for (const QString& text : texts)
            needed = std::max(needed, widest.size(0, QString(text).remove(u'&')).width() + around);
        if (needed > button->width())
            button->setMinimumWidth(needed);
    }
    fitTitle();
}

void FXDialog::resizeEvent(QResizeEvent* event)
{
    QMessageBox::resizeEvent(event);
    // The alert sizes itself again when its details show or hide.
    if (isVisible())
        fitTitle();
}

void FXDialog::fitTitle()
{
    // The window manager draws the title beside its buttons, often bold;
    // no tooltip can show a cut title, so the alert is wide enough for it.
    QFont titleFont = font();
    titleFont.setBold(true);
    const int needed = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + kTitleBarRoom;
    const QScreen* shown = screen();
    const int limit = shown != nullptr ? shown->availableGeometry().width() * 9 / 10 : needed;
    if (width() < std::min(needed, limit))
        setFixedWidth(std::min(needed, limit));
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
