#include "widgets/icon/VeStandardIcons.h"

#include "widgets/icon/IconButtons.h"
#include "widgets/icon/MaterialDesignIcons.h"

#include <QtWidgets/QToolButton>
#include <array>
#include <stdexcept>

namespace orvanta::widgets::icon {

#define ORVANTA_VE_DEFINE(name, glyph, color)                                                                          \
    constinit const VeStandardIcons VeStandardIcons::name { int(VeStandardIcons::Id::name) };
ORVANTA_VE_STANDARD_ICONS(ORVANTA_VE_DEFINE)
#undef ORVANTA_VE_DEFINE

namespace {

struct Constant
{
    QString name;
    InternalMaterialDesignIcon icon;
};

InternalMaterialDesignIcon makeIcon(const char* glyph, int color)
{
    QList<Glyph> glyphs { MaterialDesignIcons::glyph(QString::fromLatin1(glyph)) };
    if (color < 0)
        return InternalMaterialDesignIcon(std::move(glyphs));
    return InternalMaterialDesignIcon(QColor::fromRgb(QRgb(color)), std::move(glyphs));
}

const std::vector<Constant>& constants()
{
    static const std::vector<Constant> table = [] {
        std::vector<Constant> list;
#define ORVANTA_VE_ENTRY(name, glyph, color) list.push_back({ QStringLiteral(#name), makeIcon(glyph, color) });
        ORVANTA_VE_STANDARD_ICONS(ORVANTA_VE_ENTRY)
#undef ORVANTA_VE_ENTRY
        return list;
    }();
    return table;
}

} // namespace

QString VeStandardIcons::name() const
{
    return constants()[size_t(m_ordinal)].name;
}

const InternalMaterialDesignIcon& VeStandardIcons::icon() const
{
    return constants()[size_t(m_ordinal)].icon;
}

FontIcon* VeStandardIcons::getGraphicNode() const
{
    return icon().getGraphicNode();
}

QIcon VeStandardIcons::toIcon() const
{
    return icon().toIcon();
}

QToolButton* VeStandardIcons::asButton(QWidget* parent) const
{
    return IconButtons::create(*this, { QStringLiteral("button"), QStringLiteral("icon-button") }, parent);
}

QToolButton* VeStandardIcons::asButtonNoBorderAccent(QWidget* parent) const
{
    return IconButtons::create(*this, { QStringLiteral("icon-button") }, parent);
}

QList<VeStandardIcons> VeStandardIcons::values()
{
    QList<VeStandardIcons> all;
    const int count = int(constants().size());
    all.reserve(count);
    for (int i = 0; i < count; ++i)
        all.append(VeStandardIcons(i));
    return all;
}

std::optional<VeStandardIcons> VeStandardIcons::find(const QString& name)
{
    const std::vector<Constant>& table = constants();
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].name == name)
            return VeStandardIcons(int(i));
    }
    return std::nullopt;
}

VeStandardIcons VeStandardIcons::valueOf(const QString& name)
{
    if (std::optional<VeStandardIcons> found = find(name))
        return *found;
    throw std::invalid_argument("No enum constant VeStandardIcons." + name.toStdString());
}

} // namespace orvanta::widgets::icon
