#pragma once

#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QColor>

class QWidget;

namespace orvanta::gui::dev {

// Random debug borders. Widget style sheets are never touched (appending
// rules to one would change its cascade and could break its parse): each
// outlined widget is marked with the dynamic property "DEV_MODE_BORDERS" =
// "true" and carries its border in "DEV_MODE_BORDER_STYLE" as
// "border-color: #RRGGBB;border-width: w;" (w in [0.4, 0.8)); a transparent
// overlay on top of each outlined window draws the borders. Every parent gets
// a fresh colour and width, its leaves take the parent's. A widget whose own
// style sheet already sets a border is marked without a border. clear()
// removes marks, borders and overlays.
class StyleSetter
{
public:
    static constexpr const char* kMark = "DEV_MODE_BORDERS";
    static constexpr const char* kStyle = "DEV_MODE_BORDER_STYLE";

    static void setRandomBorderColorRecursively(QWidget* parent);
    static void clear(QWidget* root);
    static double getRandomDecimalInRange(double min, double max);
    // Not yet outlined: no mark, or a mark other than "true".
    static bool notDone(const QWidget* widget);
    struct Outline
    {
        const QWidget* widget = nullptr;
        QRect area;
        QColor colour;
        double width = 0;
    };
    // What the overlay of the window draws: the outlined, shown widgets of
    // that window itself, in its coordinates; never those of a dialog or
    // other window that is its child.
    static QList<Outline> outlinesOf(QWidget* window);
    // The random border text of one pass over a parent.
    static QString randomBorderStyle();

private:
    static void outline(QWidget* widget, const QString& style);
    static void walk(QWidget* parent);
};

} // namespace orvanta::gui::dev
