#include "gui/icon/IconTheme.h"

#include "common/logging/Logger.h"
#include "gui/icon/IconThemeUtils.h"
#include "gui/icon/OrvantaIconProvider.h"
#include "gui/icon/OrvantaIcons.h"
#include "widgets/icon/IconFonts.h"
#include "widgets/icon/VeStandardIcons.h"
#include "widgets/util/StandardIconProvider.h"

#include <QtCore/QHash>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <algorithm>
#include <iterator>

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

QPixmap IconTheme::getLogoFor(int devicePixels)
{
    static constexpr int kSizes[] = { 16, 20, 32, 40, 48, 64, 128, 256 };
    int chosen = kSizes[std::size(kSizes) - 1];
    for (int size : kSizes) {
        if (size >= devicePixels) {
            chosen = size;
            break;
        }
    }
    return IconThemeUtils::getImageFX(QStringLiteral("orvantaIcon%1").arg(chosen));
}

QPixmap IconTheme::withReflection(
    const QPixmap& image, QSize fit, double fraction, double topOpacity, qreal devicePixelRatio)
{
    if (image.isNull())
        return image;
    // Drawn in device pixels; the ratio is set on the result.
    QImage source = image.toImage();
    source.setDevicePixelRatio(1.0);
    const QImage scaled = source.scaled(fit * devicePixelRatio, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int reflectionHeight = int(scaled.height() * fraction + 0.5);
    QImage result(scaled.width(), scaled.height() + reflectionHeight, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.drawImage(0, 0, scaled);
    if (reflectionHeight > 0) {
        // The bottom rows, upside down, faded towards the bottom.
        QImage mirror = scaled.mirrored(false, true).copy(0, 0, scaled.width(), reflectionHeight);
        QPainter fade(&mirror);
        fade.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QLinearGradient gradient(0, 0, 0, reflectionHeight);
        gradient.setColorAt(0, QColor(0, 0, 0, int(255 * topOpacity)));
        gradient.setColorAt(1, QColor(0, 0, 0, 0));
        fade.fillRect(mirror.rect(), gradient);
        fade.end();
        painter.drawImage(0, scaled.height(), mirror);
    }
    painter.end();
    result.setDevicePixelRatio(devicePixelRatio);
    return QPixmap::fromImage(result);
}

QIcon IconTheme::windowIcon()
{
    QIcon icon;
    for (const QPixmap& image : getLogoSetFX())
        icon.addPixmap(image);
    return icon;
}

} // namespace orvanta::gui::icon
