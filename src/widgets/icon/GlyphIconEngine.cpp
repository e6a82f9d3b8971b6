#include "widgets/icon/GlyphIconEngine.h"

#include "widgets/icon/IconFonts.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtGui/QPixmap>

namespace orvanta::widgets::icon {

GlyphIconEngine::GlyphIconEngine(Glyph glyph, std::optional<QColor> color)
    : m_glyph(std::move(glyph))
    , m_color(std::move(color))
{
}

QColor GlyphIconEngine::colorFor(QIcon::Mode mode, QIcon::State state)
{
    const QPalette palette = QGuiApplication::palette();
    if (mode == QIcon::Disabled)
        return palette.color(QPalette::Disabled, QPalette::ButtonText);
    // A checked button or a selected tab paints its icon in the "on" state on
    // all sorts of backgrounds; only selected items sit on the highlight.
    Q_UNUSED(state);
    if (mode == QIcon::Selected)
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    return palette.color(QPalette::Active, QPalette::ButtonText);
}

void GlyphIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    QColor color = m_color ? *m_color : colorFor(mode, state);
    if (m_color && mode == QIcon::Disabled)
        color.setAlphaF(0.4f);
    QFont font(IconFonts::family(m_glyph.fontResource));
    font.setPixelSize(std::max(1, std::min(rect.width(), rect.height())));
    font.setStyleStrategy(QFont::NoFontMerging);
    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(rect, Qt::AlignCenter, QString::fromUcs4(&m_glyph.code, 1));
    painter->restore();
}

QPixmap GlyphIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap GlyphIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    QPixmap pixmap(size * scale);
    pixmap.fill(Qt::transparent);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), pixmap.size()), mode, state);
    painter.end();
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

QIconEngine* GlyphIconEngine::clone() const
{
    return new GlyphIconEngine(m_glyph, m_color);
}

} // namespace orvanta::widgets::icon
