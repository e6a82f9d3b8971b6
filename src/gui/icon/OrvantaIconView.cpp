#include "gui/icon/OrvantaIconView.h"

#include <QtGui/QFontInfo>

namespace orvanta::gui::icon {

OrvantaIconView::OrvantaIconView(QWidget* parent)
    : OrvantaIconView(OrvantaIcons::ERROR, parent)
{ }

OrvantaIconView::OrvantaIconView(const OrvantaIcons& glyph, QWidget* parent)
    : FontIcon(glyph.icon().glyphs().constFirst(), 8, parent)
    , m_constant(glyph)
{
    setIconSize(QFontInfo(parent ? parent->font() : QFont()).pixelSize());
}

void OrvantaIconView::setGlyph(const OrvantaIcons& glyph)
{
    m_constant = glyph;
    FontIcon::setGlyph(glyph.icon().glyphs().constFirst());
}

} // namespace orvanta::gui::icon
