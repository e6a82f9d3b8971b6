#pragma once

#include "widgets/icon/IconFonts.h"

namespace orvanta::gui::icon {

// Resolves the "twk-" descriptions of the application's own icon font.
class OrvantaIconHandler : public widgets::icon::IconFontHandler
{
public:
    // "OrvantaMaterialDesign", the family recorded in the font file too.
    QString getFontFamily() const override;
    // ":/fonts/OrvantaMaterialDesign.ttf"
    QString getFontResource() const override;
    // Throws std::invalid_argument for a description of no glyph.
    widgets::icon::Glyph resolve(const QString& description) const override;
    // True for a present description that begins with "twk-".
    bool supports(const QString& description) const override;
};

} // namespace orvanta::gui::icon
