#pragma once

#include "widgets/icon/Glyph.h"

#include <QtWidgets/QWidget>

namespace orvanta::widgets::icon {

// The node that draws one glyph of an icon font. Its size is the pixel size
// of its font (style sheets set it with "font-size"), its colour the text
// colour of its palette (style sheets set it with "color"); the glyph is
// always drawn in the glyph's own font. Its own style class is "font-icon".
class FontIcon : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int iconSize READ iconSize WRITE setIconSize)

public:
    explicit FontIcon(const Glyph& glyph, int iconSize = 8, QWidget* parent = nullptr);

    const Glyph& glyph() const { return m_glyph; }
    void setGlyph(const Glyph& glyph);
    int iconSize() const;
    void setIconSize(int pixels);
    // The colour the glyph is drawn in now.
    QColor iconColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Glyph m_glyph;
};

} // namespace orvanta::widgets::icon
