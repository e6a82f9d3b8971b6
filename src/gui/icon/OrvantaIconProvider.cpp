/*
 * Registers the application's font handler and glyph pack with the shared icon-font registries.
 * Code that looks up a "twk-" description must have run the registration first, as the table of
 * OrvantaIcons does.
 */
#include "gui/icon/OrvantaIconProvider.h"

#include "gui/icon/OrvantaIconHandler.h"
#include "gui/icon/OrvantaMaterialDesignIcon.h"

namespace orvanta::gui::icon {

QList<widgets::icon::Glyph> OrvantaIconProvider::glyphs()
{
    QList<widgets::icon::Glyph> all;
    for (const OrvantaMaterialDesignIcon& icon : OrvantaMaterialDesignIcon::values())
        all.append(icon.glyph());
    return all;
}

void OrvantaIconProvider::registerWithIconFonts()
{
    // The static initialiser runs once however often the method is called, so neither the handler
    // nor the pack is entered twice.
    static const bool registered = [] {
        widgets::icon::IconFonts::addHandler(std::make_shared<OrvantaIconHandler>());
        widgets::icon::IconFonts::addPack({ QStringLiteral("OrvantaMaterialDesign"), &OrvantaIconProvider::glyphs });
        return true;
    }();
    (void)registered;
}

} // namespace orvanta::gui::icon
