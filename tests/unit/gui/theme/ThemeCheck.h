#pragma once

#include <QtCore/QHash>
#include <QtCore/QUrl>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <algorithm>
#include <cmath>

namespace orvanta::colourcheck {

// The style sheets of a look, "light" or "dark", in the order they apply.
inline QList<QUrl> sheetsOf(const QString& look)
{
    const QUrl base(QStringLiteral("qrc:/orvanta/gui/Base.css"));
    return look == QLatin1String("dark") ? QList<QUrl> { base, QUrl(QStringLiteral("qrc:/orvanta/gui/Dark.css")) }
                                         : QList<QUrl> { base };
}

// A test's data: the column "look" with a row for each look.
inline void addLooks()
{
    QTest::addColumn<QString>("look");
    QTest::newRow("light") << QStringLiteral("light");
    QTest::newRow("dark") << QStringLiteral("dark");
}

inline double luminanceChannel(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// Relative luminance of an opaque colour, as the contrast guidelines define it.
inline double luminance(const QColor& color)
{
    return 0.2126 * luminanceChannel(color.redF()) + 0.7152 * luminanceChannel(color.greenF())
        + 0.0722 * luminanceChannel(color.blueF());
}

inline double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A translucent colour as it shows over an opaque one.
inline QColor over(const QColor& top, const QColor& below)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + below.redF() * (1 - a)),
        float(top.greenF() * a + below.greenF() * (1 - a)), float(top.blueF() * a + below.blueF() * (1 - a)));
}

// What a picture of text shows: the colour most of its pixels have (the
// background) and, of the others, the one of the strongest contrast with it
// (the text where a glyph covers whole pixels).
struct SeenText
{
    QColor background;
    QColor text;
    double ratio = 1.0;
};

inline SeenText seenText(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++counts[line[x]];
    }
    SeenText seen;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            seen.background = QColor(it.key());
        }
    }
    seen.text = seen.background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = contrast(QColor(it.key()), seen.background);
        if (ratio > seen.ratio) {
            seen.ratio = ratio;
            seen.text = QColor(it.key());
        }
    }
    return seen;
}

// How many pixels of the picture have exactly the colour (alpha ignored).
inline int pixelsOf(const QImage& picture, const QColor& color)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += (line[x] & 0xffffff) == (color.rgb() & 0xffffff) ? 1 : 0;
    }
    return count;
}

} // namespace orvanta::colourcheck
