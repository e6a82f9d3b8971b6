#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

namespace orvanta::widgets::util {

// Text forms of colours for style sheets and the developer inspector.
class ColorUtil
{
public:
    // "#RRGGBB"; each component is its fraction times 255, cut toward zero.
    static QString toRGBCode(const QColor& color);
    // "#RRGGBBAA", the opacity last.
    static QString colorToHex(const QColor& color);
    // A new opaque colour with random red, green and blue.
    static QColor getRandomColor();
};

} // namespace orvanta::widgets::util
