#pragma once

#include "widgets/icon/Glyph.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtGui/QIconEngine>
#include <QtGui/QPalette>
#include <optional>

class QAbstractButton;
class QWidget;

namespace orvanta::widgets::icon {

// Paints a glyph as a QIcon for buttons, actions and item views. Without a
// colour of its own it takes a palette's colour when it is painted, so the
// icons follow the theme: the text colour, the disabled text colour, and the
// highlighted text colour in selected items. The palette is the application's
// unless the icon is bound to a widget (bindTo), which then lends its own
// palette and state: tool-bar glyphs take the tool bar's text colour, glyphs
// of checked and default buttons the highlighted text colour.
class GlyphIconEngine : public QIconEngine
{
public:
    GlyphIconEngine(Glyph glyph, std::optional<QColor> color);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QIconEngine* clone() const override;
    QString key() const override { return QStringLiteral("orvanta-glyph"); }
    QString iconName() override;

    // The colour of a glyph without its own colour. `onMeansChecked`: the
    // "on" state is a checked button's, drawn on the accent. Without it "on"
    // is only a state (a selected tab is "on" on the light tab colour).
    static QColor colorFor(QIcon::Mode mode, QIcon::State state, const QPalette& palette, bool onMeansChecked = false);
    static QColor colorFor(QIcon::Mode mode, QIcon::State state);

    // Lets the button's glyph icon (its own or its action's) take the
    // button's palette and state from now on; other icons stay as they are.
    // Safe to call again.
    static void bindTo(QAbstractButton* button);
    static bool isGlyphIcon(const QIcon& icon);
    static bool isBound(const QIcon& icon);

private:
    Glyph m_glyph;
    std::optional<QColor> m_color;
};

// A glyph icon bound to a widget: paints the glyph with the widget's palette
// while the widget lives, with the application's palette after.
class BoundGlyphIconEngine : public QIconEngine
{
public:
    BoundGlyphIconEngine(QIcon glyph, QWidget* owner);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QIconEngine* clone() const override;
    QString key() const override { return QStringLiteral("orvanta-bound-glyph"); }
    QString iconName() override;

    QIcon glyph() const { return m_glyph; }

private:
    QIcon m_glyph;
    QPointer<QWidget> m_owner;
};

} // namespace orvanta::widgets::icon
