#pragma once

#include "widgets/icon/Glyph.h"
#include "widgets/icon/VeIcon.h"

#include <QtCore/QList>
#include <QtGui/QColor>
#include <optional>

namespace orvanta::widgets::icon {

// A glyph icon with an optional colour of its own. Only the first glyph of
// the list is drawn. The colour, when present, goes into the node's own
// style sheet and wins over every theme; without it the node takes the
// colour the style sheets give "glyph-icon".
class InternalMaterialDesignIcon final : public VeIcon
{
public:
    explicit InternalMaterialDesignIcon(QList<Glyph> glyphs);
    InternalMaterialDesignIcon(const QColor& color, QList<Glyph> glyphs);
    InternalMaterialDesignIcon(const InternalMaterialDesignIcon&) = default;
    InternalMaterialDesignIcon& operator=(const InternalMaterialDesignIcon&) = default;

    const QList<Glyph>& glyphs() const { return m_glyphs; }
    const std::optional<QColor>& color() const { return m_color; }

    // A new glyph node of size 8 with the style classes "font-icon" and
    // "glyph-icon"; with a colour, its own style sheet ends in
    // "color: #RRGGBB;".
    FontIcon* getGraphicNode() const override;
    QIcon toIcon() const override;

private:
    QList<Glyph> m_glyphs;
    std::optional<QColor> m_color;
};

} // namespace orvanta::widgets::icon
