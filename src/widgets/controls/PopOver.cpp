/*
 * Shows a frameless window shaped like a box with an arrow, and fades it through its window
 * opacity. One animation serves both directions, and m_hiding tells its finished handler whether
 * the fade that ended was a closing one. m_showing changes in setShowing() alone, so
 * showingChanged is emitted once per real change, and for a faded close only after hideNow() has
 * hidden the window.
 */
#include "widgets/controls/PopOver.h"

#include "widgets/util/NodeUtils.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

namespace orvanta::widgets::controls {

PopOver::PopOver(QWidget* content, QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
    , m_fade(this, "windowOpacity")
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("popover"));
    util::NodeUtils::addStyleClass(this, QStringLiteral("popover"));
    auto* layout = new QVBoxLayout(this);
    // The left margin is 8 + 10 = 18, which leaves the arrow's strip free of content.
    layout->setContentsMargins(kArrowSize + 10, 10, 10, 10);
    // A fade cut short by stop() does not report finished, so only a completed fade-out hides the
    // window.
    connect(&m_fade, &QPropertyAnimation::finished, this, [this] {
        if (m_hiding) {
            hideNow();
        }
    });
    if (content != nullptr) {
        setContentNode(content);
    }
}

PopOver::~PopOver()
{
    if (m_autoHide) {
        qApp->removeEventFilter(this);
    }
}

void PopOver::setContentNode(QWidget* content)
{
    if (m_content == content) {
        return;
    }
    if (m_content) {
        layout()->removeWidget(m_content);
        // The replaced content is left without a parent: it is no longer deleted with the
        // pop-over, and the caller has to look after it.
        m_content->setParent(nullptr);
    }
    m_content = content;
    if (content != nullptr) {
        layout()->addWidget(content);
    }
}

void PopOver::setAutoHide(bool autoHide)
{
    if (autoHide == m_autoHide) {
        return;
    }
    m_autoHide = autoHide;
    if (autoHide) {
        // Watching the whole application is needed because clicks elsewhere are not delivered to
        // this window.
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
    }
}

void PopOver::show(QWidget* owner, const QPoint& arrowTip)
{
    m_owner = owner;
    m_hiding = false;
    adjustSize();
    // The arrow's tip is drawn at (0, 12) in the window, so a tip at (500, 300) puts the window at
    // (500, 288).
    QPoint topLeft(arrowTip.x(), arrowTip.y() - kArrowIndent);
    if (m_autoFix) {
        QScreen* screen = QGuiApplication::screenAt(arrowTip);
        if (screen == nullptr && owner != nullptr) {
            screen = owner->screen();
        }
        if (screen != nullptr) {
            const QRect room = screen->availableGeometry();
            // The inner maximum keeps the upper bound from falling below the lower one when the
            // pop-over is larger than the screen, which std::clamp does not allow.
            topLeft.setX(std::clamp(topLeft.x(), room.left(), std::max(room.left(), room.right() - width())));
            topLeft.setY(std::clamp(topLeft.y(), room.top(), std::max(room.top(), room.bottom() - height())));
        }
    }
    move(topLeft);
    m_fade.stop();
    m_fade.setDuration(m_fadeMs);
    // Reopened halfway through a fade, say at 0.4, it goes on from there instead of blinking to 0.
    m_fade.setStartValue(windowOpacity() < 1.0 && isVisible() ? windowOpacity() : 0.0);
    m_fade.setEndValue(1.0);
    QWidget::show();
    raise();
    m_fade.start();
    setShowing(true);
}

void PopOver::showBeside(QWidget* owner, int offset)
{
    const QPoint tip = owner->mapToGlobal(QPoint(owner->width() + offset, owner->height() / 2));
    show(owner, tip);
}

void PopOver::hide()
{
    if (!m_showing || m_hiding) {
        return;
    }
    m_hiding = true;
    m_fade.stop();
    m_fade.setDuration(m_fadeMs);
    m_fade.setStartValue(windowOpacity());
    m_fade.setEndValue(0.0);
    m_fade.start();
}

void PopOver::hideNow()
{
    m_fade.stop();
    m_hiding = false;
    QWidget::hide();
    // Opacity is restored after the window is hidden, since doing it before would flash the faded
    // window.
    setWindowOpacity(1.0);
    setShowing(false);
}

void PopOver::setShowing(bool showing)
{
    if (showing == m_showing) {
        return;
    }
    m_showing = showing;
    Q_EMIT showingChanged(showing);
}

QPolygon PopOver::outline() const
{
    const int right = width() - 1;
    const int bottom = height() - 1;
    return QPolygon({ QPoint(0, kArrowIndent), QPoint(kArrowSize, kArrowIndent - kArrowSize), QPoint(kArrowSize, 0),
        QPoint(right, 0), QPoint(right, bottom), QPoint(kArrowSize, bottom),
        QPoint(kArrowSize, kArrowIndent + kArrowSize) });
}

void PopOver::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The second region covers the body right of the arrow up to its last row and column, so the
    // border is not cut off.
    setMask(QRegion(outline()) + QRegion(outline().boundingRect().adjusted(kArrowSize, 0, 1, 1)));
}

void PopOver::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawPolygon(outline());
}

bool PopOver::eventFilter(QObject* watched, QEvent* event)
{
    if (m_autoHide && m_showing && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->window() != this
            && !frameGeometry().contains(press->globalPosition().toPoint())) {
            hide();
        }
    }
    // The press is only observed, so it still reaches the widget that was clicked.
    return QWidget::eventFilter(watched, event);
}

} // namespace orvanta::widgets::controls
