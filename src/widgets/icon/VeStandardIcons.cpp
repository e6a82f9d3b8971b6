/*
 * Expands the icon list twice, first into the constants and then into the table of their names and
 * icons. Both follow the list's order, so a constant's ordinal is the index of its entry.
 */
#include "widgets/icon/VeStandardIcons.h"

#include "widgets/icon/IconButtons.h"
#include "widgets/icon/MaterialDesignIcons.h"

#include <QtWidgets/QToolButton>
#include <stdexcept>

namespace orvanta::widgets::icon {

// With constinit the constants are ready before any dynamic initializer runs, so other static
// objects may use them.
#define ORVANTA_VE_DEFINE(name, glyph, color)                                                                          \
    constinit const VeStandardIcons VeStandardIcons::name { int(VeStandardIcons::Id::name) };
ORVANTA_VE_STANDARD_ICONS(ORVANTA_VE_DEFINE)
#undef ORVANTA_VE_DEFINE

namespace {

InternalMaterialDesignIcon makeIcon(const char* glyph, int color)
{
    QList<Glyph> glyphs { MaterialDesignIcons::glyph(QString::fromLatin1(glyph)) };
    // A negative number means no colour. Otherwise fromRgb ignores the alpha bits, so 0xFF0000
    // gives an opaque red.
    if (color < 0)
        return InternalMaterialDesignIcon(std::move(glyphs));
    return InternalMaterialDesignIcon(QColor::fromRgb(QRgb(color)), std::move(glyphs));
}

} // namespace

const std::vector<GlyphIconEntry>& VeStandardIcons::table()
{
    // Built on the first call. A glyph name missing from the font table throws here, and the next
    // call then starts over.
    static const std::vector<GlyphIconEntry> table = [] {
        std::vector<GlyphIconEntry> list;
#define ORVANTA_VE_ENTRY(name, glyph, color) list.push_back({ QStringLiteral(#name), makeIcon(glyph, color) });
        ORVANTA_VE_STANDARD_ICONS(ORVANTA_VE_ENTRY)
#undef ORVANTA_VE_ENTRY
        return list;
    }();
    return table;
}

QToolButton* VeStandardIcons::asButton(QWidget* parent) const
{
    return IconButtons::create(*this, { QStringLiteral("button"), QStringLiteral("icon-button") }, parent);
}

QToolButton* VeStandardIcons::asButtonNoBorderAccent(QWidget* parent) const
{
    return IconButtons::create(*this, { QStringLiteral("icon-button") }, parent);
}

} // namespace orvanta::widgets::icon
