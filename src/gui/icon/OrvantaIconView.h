#pragma once

#include "gui/icon/OrvantaIcons.h"
#include "widgets/icon/FontIcon.h"

namespace orvanta::gui::icon {

// The application-icon node of .ui files: shows the first glyph of one
// constant, without its colour and without "glyph-icon"; icon size one em of
// its font when made. The string property "glyph" takes a constant's name;
// size, colour ("color" in its style sheet) and style classes set in a .ui
// file are the glyph node's own. Inside a button it is the button's graphic
// (IconViewGraphic).
class OrvantaIconView : public widgets::icon::FontIcon
{
    Q_OBJECT
    Q_PROPERTY(QString glyph READ glyphName WRITE setGlyph)

public:
    explicit OrvantaIconView(QWidget* parent = nullptr);
    explicit OrvantaIconView(const OrvantaIcons& glyph, QWidget* parent = nullptr);

    OrvantaIcons glyphConstant() const { return m_constant; }
    void setGlyph(const OrvantaIcons& glyph);
    QString glyphName() const { return m_constant.name(); }
    // By a constant's name, as a .ui file sets it; throws
    // std::invalid_argument for a name that no constant bears.
    void setGlyph(const QString& name) { setGlyph(OrvantaIcons::valueOf(name)); }

protected:
    void changeEvent(QEvent* event) override;

private:
    OrvantaIcons m_constant;
};

} // namespace orvanta::gui::icon
