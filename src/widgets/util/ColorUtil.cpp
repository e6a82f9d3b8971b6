/*
 * Writes colours as upper-case hex text, one two-digit pair per component, and makes random opaque
 * colours.
 */
#include "widgets/util/ColorUtil.h"

#include <QtCore/QRandomGenerator>

namespace orvanta::widgets::util {

namespace {
QString hex(double fraction)
{
    // The cast cuts the fraction off: 0.5 gives 127.5, then 127 and "7F". Padding to two digits
    // keeps the code's length fixed, so 5 becomes "05".
    const int value = int(fraction * 255.0);
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}
} // namespace

QString ColorUtil::toRGBCode(const QColor& color)
{
    return QLatin1Char('#') + hex(color.redF()) + hex(color.greenF()) + hex(color.blueF());
}

QString ColorUtil::colorToHex(const QColor& color)
{
    return QLatin1Char('#') + hex(color.redF()) + hex(color.greenF()) + hex(color.blueF()) + hex(color.alphaF());
}

QColor ColorUtil::getRandomColor()
{
    QRandomGenerator* random = QRandomGenerator::global();
    const double red = random->generateDouble();
    const double green = random->generateDouble();
    const double blue = random->generateDouble();
    return QColor::fromRgbF(float(red), float(green), float(blue), 1.0f);
}

} // namespace orvanta::widgets::util
