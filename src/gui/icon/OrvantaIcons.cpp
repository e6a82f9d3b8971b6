/*
 * Defines the icon constants and builds the table of names and glyph icons behind them. The
 * constants hold just an ordinal; the first use of the table registers the application's font and
 * then resolves each description through the handler that supports it.
 */
#include "gui/icon/OrvantaIcons.h"

#include "gui/icon/OrvantaIconProvider.h"
#include "widgets/icon/IconButtons.h"
#include "widgets/icon/IconFonts.h"

#include <QtWidgets/QToolButton>
#include <stdexcept>

namespace orvanta::gui::icon {

using widgets::icon::Glyph;
using widgets::icon::IconFonts;

// constinit makes the compiler reject a constant that needs run-time initialisation, so static
// initialisers elsewhere can use these whatever their order.
#define ORVANTA_APP_DEFINE(name, glyph, color)                                                                         \
    constinit const OrvantaIcons OrvantaIcons::name { int(OrvantaIcons::Id::name) };
ORVANTA_APP_ICONS(ORVANTA_APP_DEFINE)
#undef ORVANTA_APP_DEFINE

namespace {

InternalMaterialDesignIcon makeIcon(const char* description, int color)
{
    const QString text = QString::fromLatin1(description);
    const auto handler = IconFonts::handlerFor(text);
    if (!handler)
        throw std::invalid_argument("No icon font for " + text.toStdString());
    QList<Glyph> glyphs { handler->resolve(text) };
    // A negative colour means none. 0xFF0000 has no alpha bits, but QColor::fromRgb ignores alpha
    // and yields opaque red.
    if (color < 0)
        return InternalMaterialDesignIcon(std::move(glyphs));
    return InternalMaterialDesignIcon(QColor::fromRgb(QRgb(color)), std::move(glyphs));
}

} // namespace

const std::vector<widgets::icon::GlyphIconEntry>& OrvantaIcons::table()
{
    static const std::vector<widgets::icon::GlyphIconEntry> table = [] {
        // The "twk-" entries find their handler only after this registration; without it makeIcon
        // would throw. An exception leaves the static uninitialised, so the next call tries again.
        OrvantaIconProvider::registerWithIconFonts();
        std::vector<widgets::icon::GlyphIconEntry> list;
#define ORVANTA_APP_ENTRY(name, glyph, color) list.push_back({ QStringLiteral(#name), makeIcon(glyph, color) });
        ORVANTA_APP_ICONS(ORVANTA_APP_ENTRY)
#undef ORVANTA_APP_ENTRY
        return list;
    }();
    return table;
}

QToolButton* OrvantaIcons::asButton(QWidget* parent) const
{
    return widgets::icon::IconButtons::create(
        *this, { QStringLiteral("button"), QStringLiteral("icon-button"), QStringLiteral("table-row-button") }, parent);
}

} // namespace orvanta::gui::icon
