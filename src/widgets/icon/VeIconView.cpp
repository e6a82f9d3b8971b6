/*
 * Shows one standard constant as a glyph node and passes itself to IconViewGraphic whenever its
 * glyph or parent changes, so that a button around it gets the current glyph.
 */
#include "widgets/icon/VeIconView.h"

#include "widgets/icon/IconViewGraphic.h"

#include <QtCore/QEvent>
#include <QtGui/QFontInfo>

namespace orvanta::widgets::icon {

VeIconView::VeIconView(QWidget* parent)
    : VeIconView(VeStandardIcons::HOME, parent)
{ }

VeIconView::VeIconView(const VeStandardIcons& glyph, QWidget* parent)
    : FontIcon(glyph.icon().glyphs().constFirst(), 8, parent)
    , m_constant(glyph)
{
    // QFontInfo gives the size in pixels even when the font is set in points, where
    // QFont::pixelSize() returns -1.
    setIconSize(QFontInfo(parent ? parent->font() : QFont()).pixelSize());
    IconViewGraphic::show(this);
}

void VeIconView::setGlyph(const VeStandardIcons& glyph)
{
    m_constant = glyph;
    FontIcon::setGlyph(glyph.icon().glyphs().constFirst());
    IconViewGraphic::show(this);
}

void VeIconView::changeEvent(QEvent* event)
{
    FontIcon::changeEvent(event);
    if (event->type() == QEvent::ParentChange)
        IconViewGraphic::show(this);
}

} // namespace orvanta::widgets::icon
