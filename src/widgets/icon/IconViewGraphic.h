#pragma once

namespace orvanta::widgets::icon {

class FontIcon;

// How an icon view of a .ui file shows its glyph. Placed inside a button it
// is the button's graphic: the button draws the glyph as its icon, without a
// colour of its own, in the button's colours and states and at the size the
// style sheets give icons in buttons, and the view itself stays hidden.
// Anywhere else the view draws the glyph itself.
class IconViewGraphic
{
public:
    static void show(FontIcon* view);
};

} // namespace orvanta::widgets::icon
