/*
 * Paints font glyphs as icons whose colour is chosen at paint time. A plain engine uses its own
 * colour or a palette; a bound engine wraps a glyph icon and, around each paint, publishes its
 * widget's palette and state through a thread-local pointer that the plain engine reads. Pixmap
 * requests on both engines run through the same paint path, so they get the same colours. Icon
 * names carry a prefix that tells the two kinds apart.
 */
#include "widgets/icon/GlyphIconEngine.h"

#include "widgets/icon/IconFonts.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QPushButton>

namespace orvanta::widgets::icon {

namespace {

const QString kGlyphPrefix = QStringLiteral("orvanta-glyph:");
const QString kBoundPrefix = QStringLiteral("orvanta-bound-glyph:");

// The palette and state a bound icon lends the glyph it paints.
struct Surroundings
{
    QPalette palette;
    // The glyph sits on the accent: a checked or default button.
    bool onAccent = false;
};

// Set only while a bound icon paints; null means the application's palette applies. It passes the
// data through QIcon::paint, which has no parameter for it.
thread_local const Surroundings* t_surroundings = nullptr;

// Restores the earlier pointer on leaving the scope, so a bound paint nested in another does not
// disturb the outer one.
class LentSurroundings
{
public:
    explicit LentSurroundings(const Surroundings* surroundings)
        : m_previous(t_surroundings)
    {
        t_surroundings = surroundings;
    }
    ~LentSurroundings() { t_surroundings = m_previous; }
    LentSurroundings(const LentSurroundings&) = delete;
    LentSurroundings& operator=(const LentSurroundings&) = delete;

private:
    const Surroundings* m_previous;
};

// Gives none when the owner is gone. A disabled icon is never on the accent, so it keeps the
// disabled text colour even on a checked or default button.
std::optional<Surroundings> surroundingsOf(const QWidget* owner, QIcon::Mode mode, QIcon::State state)
{
    if (!owner)
        return std::nullopt;
    Surroundings surroundings { owner->palette(), false };
    if (mode != QIcon::Disabled) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(owner))
            surroundings.onAccent = state == QIcon::On && button->isCheckable() && button->isChecked();
        if (const auto* button = qobject_cast<const QPushButton*>(owner))
            surroundings.onAccent = surroundings.onAccent || button->isDefault();
    }
    return surroundings;
}

// The engine's picture at the size and device pixel ratio asked for.
QPixmap renderPixmap(QIconEngine& engine, const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    // The picture is painted in device pixels: 16x16 at scale 2 gives a 32x32 pixmap and a 32
    // pixel glyph. The ratio is set only after painting, since setting it earlier would make the
    // painter scale the coordinates a second time.
    QPixmap pixmap(size * scale);
    pixmap.fill(Qt::transparent);
    // An empty size gives a null pixmap, on which a painter cannot begin.
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    engine.paint(&painter, QRect(QPoint(0, 0), pixmap.size()), mode, state);
    painter.end();
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

} // namespace

GlyphIconEngine::GlyphIconEngine(Glyph glyph, std::optional<QColor> color)
    : m_glyph(std::move(glyph))
    , m_color(std::move(color))
{ }

QColor GlyphIconEngine::colorFor(QIcon::Mode mode, QIcon::State state, const QPalette& palette, bool onMeansChecked)
{
    // Disabled is tested first, so it wins over an "on" state.
    if (mode == QIcon::Disabled)
        return palette.color(QPalette::Disabled, QPalette::ButtonText);
    if (mode == QIcon::Selected || (onMeansChecked && state == QIcon::On))
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    return palette.color(QPalette::Active, QPalette::ButtonText);
}

QColor GlyphIconEngine::colorFor(QIcon::Mode mode, QIcon::State state)
{
    // Without a widget "on" may be a selected tab on a light background as
    // well as a checked button on the accent: it keeps the text colour.
    return colorFor(mode, state, QGuiApplication::palette(), false);
}

void GlyphIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    QColor color;
    if (m_color) {
        color = *m_color;
        // A fixed colour has no disabled variant in the palette, so it is faded to 40% opacity
        // instead.
        if (mode == QIcon::Disabled)
            color.setAlphaF(0.4f);
    } else if (const Surroundings* surroundings = t_surroundings) {
        // The accent was already decided from the button itself, so the "on" state is not
        // consulted again.
        color = surroundings->onAccent ? surroundings->palette.color(QPalette::Active, QPalette::HighlightedText)
                                       : colorFor(mode, state, surroundings->palette, false);
    } else {
        color = colorFor(mode, state);
    }
    QFont font(IconFonts::family(m_glyph.fontResource));
    // The glyph fits the shorter side: a 24x16 rectangle gives 16 pixels. The minimum of 1 is
    // there because Qt rejects a pixel size of zero.
    font.setPixelSize(std::max(1, std::min(rect.width(), rect.height())));
    font.setStyleStrategy(QFont::NoFontMerging);
    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(rect, Qt::AlignCenter, QString::fromUcs4(&m_glyph.code, 1));
    painter->restore();
}

QPixmap GlyphIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap GlyphIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    return renderPixmap(*this, size, mode, state, scale);
}

QIconEngine* GlyphIconEngine::clone() const
{
    return new GlyphIconEngine(m_glyph, m_color);
}

QString GlyphIconEngine::iconName()
{
    return kGlyphPrefix + m_glyph.description;
}

bool GlyphIconEngine::isGlyphIcon(const QIcon& icon)
{
    return icon.name().startsWith(kGlyphPrefix);
}

bool GlyphIconEngine::isBound(const QIcon& icon)
{
    return icon.name().startsWith(kBoundPrefix);
}

void GlyphIconEngine::bindTo(QAbstractButton* button)
{
    if (!button)
        return;
    const QIcon icon = button->icon();
    // A bound icon's name starts with the other prefix, so a second call finds nothing to do and
    // icons are not wrapped twice.
    if (isGlyphIcon(icon))
        button->setIcon(QIcon(new BoundGlyphIconEngine(icon, button)));
}

BoundGlyphIconEngine::BoundGlyphIconEngine(QIcon glyph, QWidget* owner)
    : m_glyph(std::move(glyph))
    , m_owner(owner)
{ }

void BoundGlyphIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    const std::optional<Surroundings> surroundings = surroundingsOf(m_owner.data(), mode, state);
    // Declared after the surroundings it points to, so it is destroyed first and the pointer never
    // dangles. With no owner it lends null, which selects the application's palette.
    const LentSurroundings lent(surroundings ? &*surroundings : nullptr);
    m_glyph.paint(painter, rect, Qt::AlignCenter, mode, state);
}

QPixmap BoundGlyphIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap BoundGlyphIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    // Renders through this engine's own paint(), so the owner's surroundings apply to pixmaps too.
    return renderPixmap(*this, size, mode, state, scale);
}

QIconEngine* BoundGlyphIconEngine::clone() const
{
    return new BoundGlyphIconEngine(m_glyph, m_owner.data());
}

QString BoundGlyphIconEngine::iconName()
{
    // Swaps the prefix: "orvanta-glyph:twk-copy" becomes "orvanta-bound-glyph:twk-copy".
    return kBoundPrefix + m_glyph.name().mid(kGlyphPrefix.size());
}

} // namespace orvanta::widgets::icon
