#pragma once

#include "widgets/icon/Glyph.h"

#include <QtCore/QList>

namespace orvanta::gui::icon {

// Enters the application's icon font in the icon-font registries: its
// handler and its pack of glyphs. Idempotent.
class OrvantaIconProvider
{
public:
    static QList<widgets::icon::Glyph> glyphs();
    static void registerWithIconFonts();
};

} // namespace orvanta::gui::icon
