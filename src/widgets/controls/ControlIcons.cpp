#include "widgets/controls/ControlIcons.h"

#include "widgets/util/StandardIconProvider.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

namespace orvanta::widgets::controls {

namespace {

QPixmap drawn(const QString& name, int size, const QColor& color)
{
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, std::max(1.2, size / 10.0));
    painter.setPen(pen);
    const QRectF box(1, 1, size - 2, size - 2);
    if (name == QStringLiteral("HELP_CIRCLE_OUTLINE") || name == QStringLiteral("ALERT_CIRCLE_OUTLINE")) {
        painter.drawEllipse(box);
        QFont font = QApplication::font();
        font.setBold(true);
        font.setPixelSize(std::max(6, int(size * 0.7)));
        painter.setFont(font);
        painter.drawText(
            box, Qt::AlignCenter, name.startsWith(QLatin1Char('H')) ? QStringLiteral("?") : QStringLiteral("!"));
    } else if (name == QStringLiteral("EYE_OUTLINE") || name == QStringLiteral("PASSWORD_REVEALED")) {
        QPainterPath eye;
        eye.moveTo(box.left(), box.center().y());
        eye.quadTo(box.center().x(), box.top() - size * 0.15, box.right(), box.center().y());
        eye.quadTo(box.center().x(), box.bottom() + size * 0.15, box.left(), box.center().y());
        painter.drawPath(eye);
        painter.setBrush(color);
        painter.drawEllipse(box.center(), size * 0.16, size * 0.16);
    } else if (name == QStringLiteral("OPEN_LIST")) {
        QPainterPath folder;
        folder.moveTo(box.left(), box.bottom() - 1);
        folder.lineTo(box.left(), box.top() + size * 0.2);
        folder.lineTo(box.left() + size * 0.35, box.top() + size * 0.2);
        folder.lineTo(box.left() + size * 0.45, box.top() + size * 0.32);
        folder.lineTo(box.right() - size * 0.1, box.top() + size * 0.32);
        folder.lineTo(box.right() - size * 0.1, box.top() + size * 0.45);
        painter.drawPath(folder);
        QPainterPath open;
        open.moveTo(box.left(), box.bottom() - 1);
        open.lineTo(box.left() + size * 0.2, box.top() + size * 0.48);
        open.lineTo(box.right(), box.top() + size * 0.48);
        open.lineTo(box.right() - size * 0.2, box.bottom() - 1);
        open.closeSubpath();
        painter.drawPath(open);
    } else if (name == QStringLiteral("UP") || name == QStringLiteral("DOWN")) {
        const bool up = name == QStringLiteral("UP");
        const qreal tipY = up ? box.top() + 1 : box.bottom() - 1;
        const qreal tailY = up ? box.bottom() - 1 : box.top() + 1;
        const qreal wing = size * 0.32 * (up ? 1 : -1);
        painter.drawLine(QPointF(box.center().x(), tailY), QPointF(box.center().x(), tipY));
        painter.drawLine(QPointF(box.center().x(), tipY), QPointF(box.center().x() - size * 0.32, tipY + wing));
        painter.drawLine(QPointF(box.center().x(), tipY), QPointF(box.center().x() + size * 0.32, tipY + wing));
    }
    return pixmap;
}

} // namespace

QIcon ControlIcons::icon(const QString& name)
{
    QIcon icon = util::StandardIconProvider::icon(name);
    if (!icon.isNull()) {
        return icon;
    }
    const QColor color = QApplication::palette().color(QPalette::WindowText);
    QIcon drawnIcon;
    for (int size : { 12, 16, 20, 24, 32 }) {
        drawnIcon.addPixmap(drawn(name, size, color));
    }
    return drawnIcon;
}

QPixmap ControlIcons::pixmap(const QString& name, int size, const QWidget* widget)
{
    QIcon found = util::StandardIconProvider::icon(name);
    if (!found.isNull()) {
        return found.pixmap(size, size);
    }
    const QColor color = (widget ? widget->palette() : QApplication::palette()).color(QPalette::WindowText);
    return drawn(name, size, color);
}

} // namespace orvanta::widgets::controls
