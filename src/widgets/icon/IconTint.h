#pragma once

#include <QtGui/QColor>
#include <QtGui/QIcon>

namespace orvanta::widgets::icon {

// The icon's picture at the size and device pixel ratio in one colour: each
// pixel keeps its coverage and takes the colour. For item views, whose glyph
// icons otherwise take the text colour.
QIcon tinted(const QIcon& icon, const QSize& size, qreal devicePixelRatio, const QColor& color);

} // namespace orvanta::widgets::icon
