#include "widgets/util/WheelGuard.h"

#include <QtGui/QWheelEvent>
#include <QtWidgets/QAbstractSlider>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QScrollBar>

namespace orvanta::widgets::util {

WheelGuard::WheelGuard(QObject* parent)
    : QObject(parent)
{ }

void WheelGuard::install()
{
    auto* application = qApp;
    if (!application || application->findChild<WheelGuard*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new WheelGuard(application));
}

bool WheelGuard::isGuarded(const QWidget* widget)
{
    if (!widget)
        return false;
    // Scroll bars are sliders whose whole purpose is the wheel.
    if (qobject_cast<const QScrollBar*>(widget))
        return false;
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || qobject_cast<const QAbstractSlider*>(widget);
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Polish) {
        // A wheel over a control would give it the focus first, and then change it.
        if (widget->focusPolicy() == Qt::WheelFocus && isGuarded(widget))
            widget->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (event->type() != QEvent::Wheel || !isGuarded(widget) || widget->hasFocus())
        return false;
    passToParents(widget, static_cast<QWheelEvent*>(event));
    return true;
}

void WheelGuard::passToParents(QWidget* control, QWheelEvent* event)
{
    // Qt hands an ignored wheel on to the parents only when the window system
    // sent it; this does the same for every wheel event, and stops where Qt
    // stops: at the window or at a widget that keeps its mouse events.
    event->accept();
    QPointF position = event->position();
    for (QWidget* widget = control; !widget->isWindow() && !widget->testAttribute(Qt::WA_NoMousePropagation);) {
        position += widget->pos();
        widget = widget->parentWidget();
        if (!widget)
            return;
        if (isGuarded(widget) && !widget->hasFocus())
            continue;
        QWheelEvent passed(position, event->globalPosition(), event->pixelDelta(), event->angleDelta(),
            event->buttons(), event->modifiers(), event->phase(), event->inverted(), event->source(),
            event->pointingDevice());
        passed.setTimestamp(event->timestamp());
        passed.setAccepted(true);
        if (QCoreApplication::sendEvent(widget, &passed) && passed.isAccepted())
            return;
    }
}

} // namespace orvanta::widgets::util
