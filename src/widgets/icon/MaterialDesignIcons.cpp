/*
 * Finds Material Design glyphs by name in a sorted static table and hands them out as Glyph values
 * with the path of the font resource. Static initialization registers a handler for "mdi-"
 * descriptions and a glyph pack with IconFonts. Both lead back to the same lookup methods, and
 * asking for the font path registers the embedded resources first.
 */
#include "widgets/icon/MaterialDesignIcons.h"

#include "widgets/icon/IconFonts.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

// Resources of a static library are registered by hand, outside any namespace.
static void initWidgetsIconResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(widgets_icons);
        return true;
    }();
    (void)done;
}

namespace orvanta::widgets::icon {

namespace {

class MaterialDesignHandler : public IconFontHandler
{
public:
    QString getFontFamily() const override { return IconFonts::family(getFontResource()); }
    QString getFontResource() const override { return MaterialDesignIcons::fontResource(); }
    Glyph resolve(const QString& description) const override
    {
        // Drops the four characters of "mdi-", so "mdi-home" looks up "home"; an unknown name
        // throws. The prefix is not checked here, which is the task of supports().
        return MaterialDesignIcons::glyph(QStringView(description).mid(4));
    }
    bool supports(const QString& description) const override { return description.startsWith(QLatin1String("mdi-")); }
};

const bool g_registered = [] {
    IconFonts::addHandler(std::make_shared<MaterialDesignHandler>());
    // The pack gets a function, so the glyph list is built only when that function is called.
    IconFonts::addPack(
        { QStringLiteral("Material Design Icons 5.8.55"), [] { return MaterialDesignIcons::glyphs(); } });
    return true;
}();

} // namespace

QString MaterialDesignIcons::fontResource()
{
    initWidgetsIconResources();
    (void)g_registered;
    return QStringLiteral(":/orvanta/widgets/fonts/materialdesignicons-webfont.ttf");
}

std::optional<char32_t> MaterialDesignIcons::codePoint(QStringView name)
{
    const QByteArray key = name.toLatin1();
    const Entry* end = s_table + s_tableSize;
    // The search needs the table in strcmp order, which is byte order: a '-' sorts before digits
    // and letters, and a name sorts before its own extensions, as "alert" does before
    // "alert-circle".
    const Entry* found = std::lower_bound(s_table, end, key,
        [](const Entry& entry, const QByteArray& wanted) { return std::strcmp(entry.name, wanted.constData()) < 0; });
    // lower_bound stops at the first entry not below the key, so an absent name lands on a
    // neighbour or on the end; only an exact match counts.
    if (found == end || key != found->name)
        return std::nullopt;
    return found->code;
}

std::optional<Glyph> MaterialDesignIcons::find(QStringView name)
{
    const std::optional<char32_t> code = codePoint(name);
    if (!code)
        return std::nullopt;
    return Glyph { name.toString(), constantName(name), *code, fontResource() };
}

Glyph MaterialDesignIcons::glyph(QStringView name)
{
    if (std::optional<Glyph> found = find(name))
        return *found;
    throw std::invalid_argument("No Material Design icon named " + name.toString().toStdString());
}

QList<Glyph> MaterialDesignIcons::glyphs()
{
    QList<Glyph> all;
    all.reserve(qsizetype(s_tableSize));
    const QString resource = fontResource();
    for (std::size_t i = 0; i < s_tableSize; ++i) {
        const QString name = QString::fromLatin1(s_table[i].name);
        all.append(Glyph { name, constantName(name), s_table[i].code, resource });
    }
    return all;
}

QString MaterialDesignIcons::constantName(QStringView name)
{
    QString constant = name.toString().toUpper();
    constant.replace(QLatin1Char('-'), QLatin1Char('_'));
    return constant;
}

} // namespace orvanta::widgets::icon
