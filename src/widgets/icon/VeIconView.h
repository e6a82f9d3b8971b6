#pragma once

#include "widgets/icon/FontIcon.h"
#include "widgets/icon/VeStandardIcons.h"

namespace orvanta::widgets::icon {

// The standard-icon node for .ui files: shows the glyph of one constant,
// without the constant's colour and without "glyph-icon". Its icon size is
// one em of its font when it is made. In a .ui file, promote a QWidget to it
// and set the string property "glyph" to a constant's name.
class VeIconView : public FontIcon
{
    Q_OBJECT
    Q_PROPERTY(QString glyph READ glyphName WRITE setGlyphName)

public:
    explicit VeIconView(QWidget* parent = nullptr);
    explicit VeIconView(const VeStandardIcons& glyph, QWidget* parent = nullptr);

    VeStandardIcons glyphConstant() const { return m_constant; }
    void setGlyph(const VeStandardIcons& glyph);
    QString glyphName() const { return m_constant.name(); }
    // Throws std::invalid_argument for a name that no constant bears.
    void setGlyphName(const QString& name) { setGlyph(VeStandardIcons::valueOf(name)); }

private:
    VeStandardIcons m_constant;
};

} // namespace orvanta::widgets::icon
