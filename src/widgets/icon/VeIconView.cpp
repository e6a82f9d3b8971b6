#include "widgets/icon/VeIconView.h"

#include <QtGui/QFontInfo>

namespace orvanta::widgets::icon {

VeIconView::VeIconView(QWidget* parent)
    : VeIconView(VeStandardIcons::HOME, parent)
{ }

VeIconView::VeIconView(const VeStandardIcons& glyph, QWidget* parent)
    : FontIcon(glyph.icon().glyphs().constFirst(), 8, parent)
    , m_constant(glyph)
{
    setIconSize(QFontInfo(parent ? parent->font() : QFont()).pixelSize());
}

void VeIconView::setGlyph(const VeStandardIcons& glyph)
{
    m_constant = glyph;
    FontIcon::setGlyph(glyph.icon().glyphs().constFirst());
}

} // namespace orvanta::widgets::icon
