#pragma once

#include "widgets/icon/VeIcon.h"

#include <QtCore/QList>
#include <QtGui/QColor>
#include <QtGui/QPixmap>
#include <memory>

namespace orvanta::gui::icon {

// Icons by a name given as text, the logo images and the default colour of
// cluster groups. GUI thread only.
class IconTheme
{
public:
    // The OrvantaIcons constant of exactly that name; else the VeStandardIcons
    // constant of exactly that name (neither with the colour); else a new
    // icon of the first glyph of any icon pack whose constant name equals the
    // upper-cased name ("alert_circle_outline" -> ALERT_CIRCLE_OUTLINE), in
    // the colour. Null when nothing matches.
    static std::shared_ptr<const widgets::icon::VeIcon> findIcon(const QString& name, const QColor& color);
    // The same, with a pack glyph found by name left without a colour, so it
    // follows the theme.
    static std::shared_ptr<const widgets::icon::VeIcon> findIcon(const QString& name);
    // Makes StandardIconProvider, through which controls ask for icons by
    // name, answer with findIcon(name). Call once at start-up.
    static void installIconProvider();
    // The images of "orvantaIcon16" to "orvantaIcon128", smallest first.
    static QList<QPixmap> getLogoSetFX();
    // The window image of every dialog, "orvantaIcon48".
    static QPixmap getOrvantaImage();
    // The logo image ("orvantaIcon16" to "orvantaIcon256") sharpest at the
    // size in device pixels: the smallest at least that large, else the largest.
    static QPixmap getLogoFor(int devicePixels);
    // The image scaled to fit the box (logical pixels, aspect kept) at the
    // device pixel ratio, with a mirror image of its lower `fraction` beneath
    // it that fades from `topOpacity` to nothing.
    static QPixmap withReflection(
        const QPixmap& image, QSize fit, double fraction, double topOpacity, qreal devicePixelRatio = 1.0);
    static QColor getDefaultGroupColor() { return QColor(0x8a, 0x8a, 0x8a); }
    // The app's window icon made of the logo set.
    static QIcon windowIcon();
};

} // namespace orvanta::gui::icon
