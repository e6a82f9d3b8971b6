#include "gui/icon/OrvantaIcons.h"

#include "gui/icon/OrvantaIconProvider.h"
#include "widgets/icon/IconButtons.h"
#include "widgets/icon/IconFonts.h"

#include <QtWidgets/QToolButton>
#include <stdexcept>

namespace orvanta::gui::icon {

using widgets::icon::Glyph;
using widgets::icon::IconFonts;

#define ORVANTA_APP_DEFINE(name, glyph, color)                                                                         \
    constinit const OrvantaIcons OrvantaIcons::name { int(OrvantaIcons::Id::name) };
ORVANTA_APP_ICONS(ORVANTA_APP_DEFINE)
#undef ORVANTA_APP_DEFINE

namespace {

struct Constant
{
    QString name;
    InternalMaterialDesignIcon icon;
};

InternalMaterialDesignIcon makeIcon(const char* description, int color)
{
    const QString text = QString::fromLatin1(description);
    const auto handler = IconFonts::handlerFor(text);
    if (!handler)
        throw std::invalid_argument("No icon font for " + text.toStdString());
    QList<Glyph> glyphs { handler->resolve(text) };
    if (color < 0)
        return InternalMaterialDesignIcon(std::move(glyphs));
    return InternalMaterialDesignIcon(QColor::fromRgb(QRgb(color)), std::move(glyphs));
}

const std::vector<Constant>& constants()
{
    static const std::vector<Constant> table = [] {
        OrvantaIconProvider::registerWithIconFonts();
        std::vector<Constant> list;
#define ORVANTA_APP_ENTRY(name, glyph, color) list.push_back({ QStringLiteral(#name), makeIcon(glyph, color) });
        ORVANTA_APP_ICONS(ORVANTA_APP_ENTRY)
#undef ORVANTA_APP_ENTRY
        return list;
    }();
    return table;
}

} // namespace

QString OrvantaIcons::name() const
{
    return constants()[size_t(m_ordinal)].name;
}

const InternalMaterialDesignIcon& OrvantaIcons::icon() const
{
    return constants()[size_t(m_ordinal)].icon;
}

FontIcon* OrvantaIcons::getGraphicNode() const
{
    return icon().getGraphicNode();
}

QIcon OrvantaIcons::toIcon() const
{
    return icon().toIcon();
}

QToolButton* OrvantaIcons::asButton(QWidget* parent) const
{
    return widgets::icon::IconButtons::create(
        *this, { QStringLiteral("button"), QStringLiteral("icon-button"), QStringLiteral("table-row-button") }, parent);
}

QList<OrvantaIcons> OrvantaIcons::values()
{
    QList<OrvantaIcons> all;
    const int count = int(constants().size());
    for (int i = 0; i < count; ++i)
        all.append(OrvantaIcons(i));
    return all;
}

std::optional<OrvantaIcons> OrvantaIcons::find(const QString& name)
{
    const std::vector<Constant>& table = constants();
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].name == name)
            return OrvantaIcons(int(i));
    }
    return std::nullopt;
}

OrvantaIcons OrvantaIcons::valueOf(const QString& name)
{
    if (std::optional<OrvantaIcons> found = find(name))
        return *found;
    throw std::invalid_argument("No enum constant OrvantaIcons." + name.toStdString());
}

} // namespace orvanta::gui::icon
