#pragma once

#include <QtCore/QString>
#include <optional>

namespace orvanta::gui::dev {

// The inspector's text of a 64-bit float: the shortest digits that read back
// to the same value, always with a fractional part ("0.0", "12.5"), the
// exponent form below 0.001 and from 10 000 000 on ("1.0E-4", "1.0E7"), and
// "NaN", "Infinity", "-Infinity". parse() reads every text numberText makes.
class NumberText
{
public:
    static QString numberText(double value);
    // Decimal or exponent text and the three special words; none otherwise.
    static std::optional<double> parse(const QString& text);
    // What a number field accepts while typing: "-?[0-9]*(\.[0-9]*)?([eE]-?[0-9]*)?"
    // and a prefix of the special words.
    static bool acceptsWhileTyping(const QString& text);
};

} // namespace orvanta::gui::dev
