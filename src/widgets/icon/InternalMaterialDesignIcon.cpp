/*
 * Turns a glyph value into something drawable, either a fresh FontIcon node or a fresh QIcon, from
 * the first glyph and the optional colour.
 */
#include "widgets/icon/InternalMaterialDesignIcon.h"

#include "widgets/icon/FontIcon.h"
#include "widgets/icon/GlyphIconEngine.h"
#include "widgets/util/ColorUtil.h"
#include "widgets/util/NodeUtils.h"

namespace orvanta::widgets::icon {

InternalMaterialDesignIcon::InternalMaterialDesignIcon(QList<Glyph> glyphs)
    : m_glyphs(std::move(glyphs))
{
    // Both makers call constFirst(), so the list must hold at least one glyph; a build without
    // assertions does not check it.
    Q_ASSERT(!m_glyphs.isEmpty());
}

InternalMaterialDesignIcon::InternalMaterialDesignIcon(const QColor& color, QList<Glyph> glyphs)
    : InternalMaterialDesignIcon(std::move(glyphs))
{
    m_color = color;
}

FontIcon* InternalMaterialDesignIcon::getGraphicNode() const
{
    auto* node = new FontIcon(m_glyphs.constFirst(), 8);
    util::NodeUtils::addStyleClass(node, QStringLiteral("glyph-icon"));
    // Appended, so declarations the node's own sheet already holds are kept.
    if (m_color)
        node->setStyleSheet(
            node->styleSheet() + QStringLiteral("color: %1;").arg(util::ColorUtil::toRGBCode(*m_color)));
    return node;
}

QIcon InternalMaterialDesignIcon::toIcon() const
{
    return QIcon(new GlyphIconEngine(m_glyphs.constFirst(), m_color));
}

} // namespace orvanta::widgets::icon
