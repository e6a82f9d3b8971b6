#include "gui/icon/IconTheme.h"

#include "common/logging/Logger.h"
#include "gui/icon/IconThemeUtils.h"
#include "gui/icon/OrvantaIconProvider.h"
#include "gui/icon/OrvantaIcons.h"
#include "widgets/icon/IconFonts.h"
#include "widgets/icon/VeStandardIcons.h"
#include "widgets/util/StandardIconProvider.h"

#include <QtCore/QHash>

namespace orvanta::gui::icon {

using widgets::icon::Glyph;

namespace {

// Every glyph of every icon pack by constant name; the first pack that has
// a name wins.
QHash<QString, Glyph>& glyphCollection()
{
    static QHash<QString, Glyph> collection;
    return collection;
}

void fillGlyphCollection()
{
    QHash<QString, Glyph>& collection = glyphCollection();
    if (!collection.isEmpty())
        return;
    OrvantaIconProvider::registerWithIconFonts();
    for (const widgets::icon::IconPack& pack : widgets::icon::IconFonts::packs()) {
        for (const Glyph& glyph : pack.glyphs()) {
            if (!collection.contains(glyph.constantName))
                collection.insert(glyph.constantName, glyph);
        }
    }
}

} // namespace

std::shared_ptr<const widgets::icon::VeIcon> IconTheme::findIcon(const QString& name)
{
    return findIcon(name, QColor());
}

void IconTheme::installIconProvider()
{
    widgets::util::StandardIconProvider::setProvider([](const QString& name) {
        const auto icon = findIcon(name);
        return icon ? icon->toIcon() : QIcon();
    });
}

std::shared_ptr<const widgets::icon::VeIcon> IconTheme::findIcon(const QString& name, const QColor& color)
{
    try {
        fillGlyphCollection();
        if (const auto own = OrvantaIcons::find(name))
            return std::make_shared<OrvantaIcons>(*own);
        if (const auto standard = widgets::icon::VeStandardIcons::find(name))
            return std::make_shared<widgets::icon::VeStandardIcons>(*standard);
        const auto it = glyphCollection().constFind(name.toUpper());
        if (it == glyphCollection().constEnd())
            return nullptr;
        if (!color.isValid())
            return std::make_shared<widgets::icon::InternalMaterialDesignIcon>(QList<Glyph> { *it });
        return std::make_shared<widgets::icon::InternalMaterialDesignIcon>(color, QList<Glyph> { *it });
    } catch (const std::exception& e) {
        common::logging::logger("IconTheme")->error("Could not load {} icon: {}", name, e.what());
        return nullptr;
    }
}

QList<QPixmap> IconTheme::getLogoSetFX()
{
    QList<QPixmap> images;
    for (int size : { 16, 20, 32, 40, 48, 64, 128 })
        images.append(IconThemeUtils::getImageFX(QStringLiteral("orvantaIcon%1").arg(size)));
    return images;
}

QPixmap IconTheme::getOrvantaImage()
{
    return IconThemeUtils::getImageFX(QStringLiteral("orvantaIcon48"));
}

QIcon IconTheme::windowIcon()
{
    QIcon icon;
    for (const QPixmap& image : getLogoSetFX())
        icon.addPixmap(image);
    return icon;
}

} // namespace orvanta::gui::icon
