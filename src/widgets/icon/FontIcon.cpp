/*
 * Draws one glyph as a square widget whose side is the pixel size of the widget's font. A font
 * change, from setIconSize or a style sheet, therefore resizes the widget, while painting borrows
 * only the size and takes the family from IconFonts.
 */
#include "widgets/icon/FontIcon.h"

#include "widgets/icon/IconFonts.h"
#include "widgets/util/NodeUtils.h"

#include <QtCore/QEvent>
#include <QtGui/QFontInfo>
#include <QtGui/QPainter>

namespace orvanta::widgets::icon {

FontIcon::FontIcon(const Glyph& glyph, int iconSize, QWidget* parent)
    : QWidget(parent)
    , m_glyph(glyph)
{
    setIconSize(iconSize);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    util::NodeUtils::addStyleClass(this, QStringLiteral("font-icon"));
}

void FontIcon::setGlyph(const Glyph& glyph)
{
    if (glyph == m_glyph)
        return;
    m_glyph = glyph;
    update();
}

int FontIcon::iconSize() const
{
    // QFontInfo also gives pixels for a font set in points, where QFont::pixelSize() would return
    // -1.
    return QFontInfo(font()).pixelSize();
}

void FontIcon::setIconSize(int pixels)
{
    QFont sized = font();
    sized.setPixelSize(std::max(1, pixels));
    setFont(sized);
}

QColor FontIcon::iconColor() const
{
    return palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole());
}

QSize FontIcon::sizeHint() const
{
    const int side = iconSize();
    return { side, side };
}

void FontIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QFont glyphFont(IconFonts::family(m_glyph.fontResource));
    glyphFont.setPixelSize(iconSize());
    glyphFont.setStyleStrategy(QFont::NoFontMerging);
    painter.setFont(glyphFont);
    painter.setPen(iconColor());
    // A code point above U+FFFF needs two QChars, which fromUcs4 produces.
    painter.drawText(rect(), Qt::AlignCenter, QString::fromUcs4(&m_glyph.code, 1));
}

void FontIcon::changeEvent(QEvent* event)
{
    // sizeHint() depends on the font, so layouts must ask for it again.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

} // namespace orvanta::widgets::icon
