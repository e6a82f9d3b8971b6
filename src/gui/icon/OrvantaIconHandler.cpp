/*
 * Links the generic icon-font lookup to the application's own font by giving its family, its file
 * and the glyph for a description. The prefix test claims more than can be resolved: an unknown
 * name after "twk-" is accepted by supports() and then makes resolve() throw.
 */
#include "gui/icon/OrvantaIconHandler.h"

#include "gui/icon/GuiResources.h"
#include "gui/icon/OrvantaMaterialDesignIcon.h"

namespace orvanta::gui::icon {

QString OrvantaIconHandler::getFontFamily() const
{
    return QStringLiteral("OrvantaMaterialDesign");
}

QString OrvantaIconHandler::getFontResource() const
{
    // Registers the resources first, so the returned path can be opened by the caller at once.
    GuiResources::init();
    return QStringLiteral(":/fonts/OrvantaMaterialDesign.ttf");
}

widgets::icon::Glyph OrvantaIconHandler::resolve(const QString& description) const
{
    return OrvantaMaterialDesignIcon::findByDescription(description).glyph();
}

bool OrvantaIconHandler::supports(const QString& description) const
{
    return !description.isNull() && description.startsWith(QLatin1String("twk-"));
}

} // namespace orvanta::gui::icon
