/*
 * Keeps three things in step: the chosen constant, the glyph drawn by the base class and the
 * graphic of a surrounding button. The button's graphic is refreshed after construction, after a
 * glyph change and after a move to another parent.
 */
#include "gui/icon/OrvantaIconView.h"

#include "widgets/icon/IconViewGraphic.h"

#include <QtCore/QEvent>
#include <QtGui/QFontInfo>

namespace orvanta::gui::icon {

using widgets::icon::IconViewGraphic;

OrvantaIconView::OrvantaIconView(QWidget* parent)
    : OrvantaIconView(OrvantaIcons::ERROR, parent)
{ }

OrvantaIconView::OrvantaIconView(const OrvantaIcons& glyph, QWidget* parent)
    : FontIcon(glyph.icon().glyphs().constFirst(), 8, parent)
    , m_constant(glyph)
{
    // QFontInfo gives a pixel size even for a font set in points, where QFont::pixelSize() would
    // return -1.
    setIconSize(QFontInfo(parent ? parent->font() : QFont()).pixelSize());
    IconViewGraphic::show(this);
}

void OrvantaIconView::setGlyph(const OrvantaIcons& glyph)
{
    m_constant = glyph;
    FontIcon::setGlyph(glyph.icon().glyphs().constFirst());
    IconViewGraphic::show(this);
}

void OrvantaIconView::changeEvent(QEvent* event)
{
    FontIcon::changeEvent(event);
    if (event->type() == QEvent::ParentChange)
        IconViewGraphic::show(this);
}

} // namespace orvanta::gui::icon
