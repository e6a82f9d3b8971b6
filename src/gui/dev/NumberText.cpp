/*
 * Writes doubles as text and reads such text back. numberText() takes the shortest digits from
 * std::to_chars and places the decimal point itself; parse() judges finished input, and
 * acceptsWhileTyping() is looser because it must let through input that is not finished yet.
 */
#include "gui/dev/NumberText.h"

#include <QtCore/QRegularExpression>
#include <charconv>
#include <cmath>
#include <string>

namespace orvanta::gui::dev {

QString NumberText::numberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Zero would otherwise end in the exponent branch as "0.0E0". Comparison cannot tell -0.0 from
    // 0.0, hence signbit().
    if (value == 0.0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    char buffer[64];
    // Shortest round-trip digits in exponent form: d[.ddd]e±x.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    // to_chars() writes no terminating null, so the end pointer sets the length.
    const std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    std::string mantissa = text.substr(0, e);
    const int exponent = std::stoi(text.substr(e + 1));
    const bool negative = mantissa.front() == '-';
    if (negative)
        mantissa.erase(0, 1);
    std::string digits;
    for (char c : mantissa) {
        if (c != '.')
            digits += c;
    }
    const double magnitude = std::fabs(value);
    std::string out;
    if (magnitude >= 1e-3 && magnitude < 1e7) {
        if (exponent >= 0) {
            // 1200 has digits "12" and exponent 3, so 4 whole digits: "1200.0". 12.5 has "125" and
            // 1, so the point goes after 2.
            const std::size_t whole = std::size_t(exponent) + 1;
            if (digits.size() <= whole) {
                out = digits + std::string(whole - digits.size(), '0') + ".0";
            } else {
                out = digits.substr(0, whole) + "." + digits.substr(whole);
            }
        } else {
            // 0.05 is 5e-02: one zero after the point, then the digits.
            out = "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
        }
    } else {
        out = digits.substr(0, 1) + "." + (digits.size() > 1 ? digits.substr(1) : std::string("0")) + "E"
            + std::to_string(exponent);
    }
    return QString::fromStdString((negative ? "-" : "") + out);
}

std::optional<double> NumberText::parse(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == QLatin1String("NaN"))
        return std::nan("");
    if (trimmed == QLatin1String("Infinity"))
        return HUGE_VAL;
    if (trimmed == QLatin1String("-Infinity"))
        return -HUGE_VAL;
    static const QRegularExpression number(QStringLiteral("^-?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?$"));
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // A number too large for a double, such as "1e999", gives none.
    return ok ? std::optional<double>(value) : std::nullopt;
}

bool NumberText::acceptsWhileTyping(const QString& text)
{
    // Every part is optional, so "", "-" and "1e-" pass here although parse() refuses them.
    static const QRegularExpression partial(QStringLiteral("^-?[0-9]*(\\.[0-9]*)?([eE][-+]?[0-9]*)?$"));
    if (partial.match(text).hasMatch())
        return true;
    for (const QString& word : { QStringLiteral("NaN"), QStringLiteral("Infinity"), QStringLiteral("-Infinity") }) {
        if (word.startsWith(text))
            return true;
    }
    return false;
}

} // namespace orvanta::gui::dev
