#pragma once

#include "widgets/icon/Glyph.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>
#include <memory>

namespace orvanta::widgets::icon {

// Turns glyph descriptions of one icon font into glyphs: the fonts of the
// icon packs register one each.
class IconFontHandler
{
public:
    virtual ~IconFontHandler() = default;
    virtual QString getFontFamily() const = 0;
    virtual QString getFontResource() const = 0;
    // Throws std::invalid_argument for a description the font lacks.
    virtual Glyph resolve(const QString& description) const = 0;
    virtual bool supports(const QString& description) const = 0;
};

// A named set of glyphs.
struct IconPack
{
    QString name;
    std::function<QList<Glyph>()> glyphs;
};

// The registries of icon fonts: the handlers that resolve descriptions, the
// packs whose glyphs the name look-up searches, and the loaded fonts. The
// Material Design Icons pack is always present. Fonts are loaded on the GUI
// thread; registration may happen on any thread.
class IconFonts
{
public:
    static void addHandler(std::shared_ptr<IconFontHandler> handler);
    static void addPack(IconPack pack);
    static QList<IconPack> packs();
    // The first handler that supports the description, or none.
    static std::shared_ptr<IconFontHandler> handlerFor(const QString& description);

    // The family of the font resource, loaded into the application font
    // database on first use; empty when the resource is no font.
    static QString family(const QString& fontResource);
};

} // namespace orvanta::widgets::icon
