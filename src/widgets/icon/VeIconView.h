#pragma once

#include "widgets/icon/FontIcon.h"
#include "widgets/icon/VeStandardIcons.h"

namespace orvanta::widgets::icon {

// The standard-icon node of .ui files: shows the first glyph of one constant,
// without the constant's colour and without "glyph-icon". Its icon size is
// one em of its font when it is made. A .ui file names the class as a custom
// widget and sets the string property "glyph" to a constant's name; inside a
// button it is the button's graphic (IconViewGraphic).
class VeIconView : public FontIcon
{
    Q_OBJECT
    Q_PROPERTY(QString glyph READ glyphName WRITE setGlyph)

public:
    explicit VeIconView(QWidget* parent = nullptr);
    explicit VeIconView(const VeStandardIcons& glyph, QWidget* parent = nullptr);

    VeStandardIcons glyphConstant() const { return m_constant; }
    void setGlyph(const VeStandardIcons& glyph);
    QString glyphName() const { return m_constant.name(); }
    // By a constant's name, as a .ui file sets it; throws
    // std::invalid_argument for a name that no constant bears.
    void setGlyph(const QString& name) { setGlyph(VeStandardIcons::valueOf(name)); }

protected:
    void changeEvent(QEvent* event) override;

private:
    VeStandardIcons m_constant;
};

} // namespace orvanta::widgets::icon
