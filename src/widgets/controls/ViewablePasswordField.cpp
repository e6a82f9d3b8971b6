/*
 * Shows a password in clear while its icon is pressed by switching the line edit's echo mode. The
 * icon is a plain label, so its mouse events come in through eventFilter(), which calls the reveal
 * and mask methods. m_revealed follows the echo mode set by those two.
 */
#include "widgets/controls/ViewablePasswordField.h"

#include "widgets/controls/ControlIcons.h"
#include "widgets/icon/LabelIcon.h"
#include "widgets/util/NodeUtils.h"

#include <QtGui/QMouseEvent>

namespace orvanta::widgets::controls {

ViewablePasswordField::ViewablePasswordField(QWidget* parent)
    : CustomTextField(false, parent)
{
    setEchoMode(QLineEdit::Password);
    initGraphics();
}

void ViewablePasswordField::initGraphics()
{
    m_icon = new QLabel;
    m_icon->setObjectName(QStringLiteral("passwordReveal"));
    icon::LabelIcon::set(m_icon, ControlIcons::icon(QStringLiteral("PASSWORD_REVEALED")), 14);
    m_icon->setCursor(Qt::PointingHandCursor);
    util::NodeUtils::addStyleClass(m_icon, QStringLiteral("glyph-icon"));
    // A label has no signal for press or release, so the field watches its events.
    m_icon->installEventFilter(this);
    setRight(m_icon);
}

void ViewablePasswordField::proxyPasswordReveal()
{
    // An empty field has nothing to show and stays masked.
    if (m_revealed || text().isEmpty()) {
        return;
    }
    m_revealed = true;
    setEchoMode(QLineEdit::Normal);
}

void ViewablePasswordField::proxyPasswordMask()
{
    // One press can end in several events, such as a move outside followed by the release; only
    // the first changes the mode.
    if (!m_revealed) {
        return;
    }
    m_revealed = false;
    setEchoMode(QLineEdit::Password);
}

bool ViewablePasswordField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_icon) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            proxyPasswordReveal();
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::Leave:
            proxyPasswordMask();
            break;
        case QEvent::MouseMove:
            // A held button keeps the pointer's events on the icon: leaving it
            // shows as a move outside.
            if (!m_icon->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                proxyPasswordMask();
            }
            break;
        default:
            break;
        }
    }
    // The events handled above are passed on as well, so the icon's events are not consumed here.
    return CustomTextField::eventFilter(watched, event);
}

} // namespace orvanta::widgets::controls
