#pragma once

#include "widgets/icon/Glyph.h"

#include <QtGui/QColor>
#include <QtGui/QIconEngine>

#include <optional>

namespace orvanta::widgets::icon {

// Paints a glyph as a QIcon for buttons, actions and item views. Without a
// colour of its own it takes the application palette's colour when it is
// painted, so the icons follow the theme: text colour, the disabled text
// colour, and the highlighted text colour in selected items.
class GlyphIconEngine : public QIconEngine
{
public:
    GlyphIconEngine(Glyph glyph, std::optional<QColor> color);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QIconEngine* clone() const override;
    QString key() const override { return QStringLiteral("orvanta-glyph"); }

    static QColor colorFor(QIcon::Mode mode, QIcon::State state);

private:
    Glyph m_glyph;
    std::optional<QColor> m_color;
};

} // namespace orvanta::widgets::icon
