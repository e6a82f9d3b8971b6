/*
 * Draws a circular progress ring and runs the timer that turns it while the progress is negative.
 * setProgress starts or stops that timer and asks for a repaint; paintEvent picks the shape from
 * the stored value.
 */
#include "gui/shell/TaskIndicator.h"

#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

namespace orvanta::gui::shell {

TaskIndicator::TaskIndicator(QWidget* parent)
    : QWidget(parent)
    , m_spin(new QTimer(this))
{
    setObjectName(QStringLiteral("taskIndicator"));
    setProperty("styleClass", QStringLiteral("progress-indicatorToolbar"));
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    // 30 degrees every 80 ms makes a full turn in 12 steps, about 0.96 s.
    m_spin->setInterval(80);
    connect(m_spin, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 30) % 360;
        update();
    });
    // The progress starts at -1, so the arc spins until setProgress brings a value of 0 or more.
    m_spin->start();
}

void TaskIndicator::setProgress(double progress)
{
    m_progress = progress;
    if (progress < 0) {
        if (!m_spin->isActive()) {
            m_spin->start();
        }
    } else {
        m_spin->stop();
    }
    update();
}

void TaskIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = std::min(width(), height());
    const QRectF ring(3, 3, side - 6, side - 6);
    // The style sheet gives the ring its colour (the theme colour).
    const QColor accent = palette().color(QPalette::WindowText);
    QPen track(palette().color(QPalette::Mid), 2.5);
    painter.setPen(track);
    painter.drawEllipse(ring);
    QPen pen(accent, 2.5, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    if (m_progress < 0) {
        // Qt measures arcs in 1/16 degree, counter-clockwise from 3 o'clock; the minus sign makes
        // the arc travel clockwise.
        painter.drawArc(ring, -m_angle * 16, 100 * 16);
    } else if (m_progress >= 1.0) {
        painter.drawEllipse(ring);
        // A tick for "done".
        painter.drawLine(QPointF(side * 0.32, side * 0.52), QPointF(side * 0.45, side * 0.65));
        painter.drawLine(QPointF(side * 0.45, side * 0.65), QPointF(side * 0.70, side * 0.38));
    } else {
        // Starts at 12 o'clock and runs clockwise: 0.25 gives a span of -1440, a quarter turn
        // ending at 3 o'clock.
        painter.drawArc(ring, 90 * 16, -int(m_progress * 360 * 16));
    }
}

void TaskIndicator::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    Q_EMIT clicked();
}

} // namespace orvanta::gui::shell
