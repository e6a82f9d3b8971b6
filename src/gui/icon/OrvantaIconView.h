#pragma once

#include "gui/icon/OrvantaIcons.h"
#include "widgets/icon/FontIcon.h"

namespace orvanta::gui::icon {

// The application-icon node for .ui files: shows the glyph of one constant,
// without its colour and without "glyph-icon"; icon size one em of its font
// when made. The string property "glyph" takes a constant's name.
class OrvantaIconView : public widgets::icon::FontIcon
{
    Q_OBJECT
    Q_PROPERTY(QString glyph READ glyphName WRITE setGlyphName)

public:
    explicit OrvantaIconView(QWidget* parent = nullptr);
    explicit OrvantaIconView(const OrvantaIcons& glyph, QWidget* parent = nullptr);

    OrvantaIcons glyphConstant() const { return m_constant; }
    void setGlyph(const OrvantaIcons& glyph);
    QString glyphName() const { return m_constant.name(); }
    // Throws std::invalid_argument for a name that no constant bears.
    void setGlyphName(const QString& name) { setGlyph(OrvantaIcons::valueOf(name)); }

private:
    OrvantaIcons m_constant;
};

} // namespace orvanta::gui::icon
