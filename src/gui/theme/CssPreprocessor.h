#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <optional>
#include <stdexcept>

namespace orvanta::gui::theme {

// A style sheet that is not well-formed, or a palette value that cannot be
// evaluated.
class CssParseException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct CssDeclaration
{
    QString name;
    QString value;
    int line = 0;
};

struct CssRule
{
    QString selector;
    QList<CssDeclaration> declarations;
};

// One sheet of our dialect: a ":root" block of palette variables (names
// beginning with "-") and plain Qt style sheet rules whose values may name
// variables and call derive(), ladder() and fade(colour, p%) (the colour at
// p% of its opacity).
struct ParsedSheet
{
    QList<CssDeclaration> variables;
    QList<CssRule> rules;
};

// Evaluates the palette of a stack of sheets and writes the Qt style sheet.
// Variables are looked up at use against their last definition in the stack,
// so a variable defined through another follows a later sheet's value of
// that other. A declaration that names an undefined variable is dropped.
// Colours are written out as "#rrggbb" or "rgba(r, g, b, 0-255)", the forms
// Qt reads; in the sheets "#rrggbbaa" and rgba() alpha from 0 to 1 mean what
// they mean in CSS.
class CssPreprocessor
{
public:
    struct Result
    {
        QString styleSheet;
        // Every variable that resolves to a colour, by name ("-tw-accent").
        QHash<QString, QColor> palette;
        // Every variable that resolves, as text.
        QHash<QString, QString> values;
    };

    // Throws CssParseException with the line of the fault.
    static ParsedSheet parse(const QString& text);
    // Lengths in em are multiples of the root font size (in points): points
    // in font sizes, whole pixels elsewhere. Throws CssParseException when a
    // value cannot be evaluated.
    static Result compose(const QList<ParsedSheet>& sheets, double fontPoints = 9, double pixelsPerPoint = 96.0 / 72.0);

    // "#rgb", "#rgba", "#rrggbb", "#rrggbbaa", "rgb(r, g, b)", "rgba(r, g, b, a)"
    // with a from 0 to 1, or a colour name.
    static std::optional<QColor> parseColor(const QString& text);
    // The colour with its brightness moved by the fraction towards white
    // (positive) or black (negative): 1 is white, -1 black, 0 the colour.
    static QColor derive(const QColor& color, double fraction);
    // The colour at the brightness of the colour along the gradient of the
    // stops (offsets 0 to 1, in order); below the first stop the first
    // colour, above the last the last.
    static QColor ladder(const QColor& color, const QList<std::pair<QColor, double>>& stops);
    // Perceived brightness, 0 to 1.
    static double brightness(const QColor& color);
    // "#rrggbb" for an opaque colour, else "rgba(r, g, b, alpha 0-255)".
    static QString colorText(const QColor& color);
};

} // namespace orvanta::gui::theme
