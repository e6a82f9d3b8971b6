/*
 * Renders an icon to a pixmap and recolours it; an icon that yields no picture comes back
 * unchanged.
 */
#include "widgets/icon/IconTint.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>

namespace orvanta::widgets::icon {

QIcon tinted(const QIcon& icon, const QSize& size, qreal devicePixelRatio, const QColor& color)
{
    QPixmap picture = icon.pixmap(size, devicePixelRatio);
    if (picture.isNull())
        return icon;
    QPainter tint(&picture);
    // SourceIn keeps the picture's alpha, so only the drawn shape takes the colour.
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(QRect(QPoint(0, 0), picture.deviceIndependentSize().toSize()), color);
    tint.end();
    return QIcon(picture);
}

} // namespace orvanta::widgets::icon
