/*
 * Turns optional numbers into cell values and into display texts. The wrappers give a number, or
 * -1 for a missing, negative or unreadable one, and valueOrNa gives a text in the default locale
 * or N/A. Finite doubles and decimals are first split into digit strings, which formatDecimal
 * rounds to three places and groups.
 */
#include "widgets/controls/table/ColumnFactoryHelper.h"

#include "common/logging/Logger.h"

#include <QtCore/QLocale>
#include <algorithm>
#include <cmath>

namespace orvanta::widgets::controls::table {

namespace {

using model::support::Decimal;

// The wrappers turn negative numbers away, so -1 can't be mistaken for a real value and compares
// below each of them.
QVariant missing()
{
    return QVariant(qint32(-1));
}

// Formats a non-negative decimal given as digits before and after the point.
QString formatDecimal(QString whole, QString fraction)
{
    if (fraction.size() > 3) {
        const QChar first = fraction.at(3);
        const QStringView rest = QStringView(fraction).mid(4);
        // Rounds half to even: 1.0005 becomes 1 and 1.0015 becomes 1.002, while 1.00051 is past
        // the half and becomes 1.001.
        bool roundUp = first > QLatin1Char('5');
        if (first == QLatin1Char('5')) {
            const bool restNonZero
                = std::any_of(rest.begin(), rest.end(), [](QChar c) { return c != QLatin1Char('0'); });
            const QChar last = fraction.at(2);
            roundUp = restNonZero || (last.digitValue() % 2 == 1);
        }
        fraction.truncate(3);
        if (roundUp) {
            // The carry runs over both parts as one number: 9.9996 is cut to 9999, turns into
            // 10000 and splits into 10 and 000.
            QString digits = whole + fraction;
            int at = int(digits.size()) - 1;
            while (at >= 0 && digits.at(at) == QLatin1Char('9')) {
                digits[at] = QLatin1Char('0');
                --at;
            }
            if (at < 0) {
                digits.prepend(QLatin1Char('1'));
            } else {
                digits[at] = QChar(digits.at(at).unicode() + 1);
            }
            whole = digits.left(digits.size() - 3);
            fraction = digits.right(3);
        }
    }
    while (fraction.endsWith(QLatin1Char('0'))) {
        fraction.chop(1);
    }
    const QLocale locale;
    bool ok = false;
    const qulonglong wholeValue = whole.toULongLong(&ok);
    // A whole part beyond 64 bits, such as that of 1e20, is shown without digit grouping.
    QString text = ok ? locale.toString(wholeValue) : whole;
    if (!fraction.isEmpty()) {
        text += locale.decimalPoint() + fraction;
    }
    return text;
}

QString formatDouble(double value)
{
    // These are the fewest digits that read back as the same double, so rounding works on 1.0005
    // as written and not on its binary expansion.
    const QString shortest = QString::number(value, 'f', QLocale::FloatingPointShortest);
    const qsizetype point = shortest.indexOf(QLatin1Char('.'));
    if (point < 0) {
        return formatDecimal(shortest, QString());
    }
    return formatDecimal(shortest.left(point), shortest.mid(point + 1));
}

QString formatDecimalValue(const Decimal& value)
{
    if (value.scale() <= 0) {
        return formatDecimal(value.toString().section(QLatin1Char('.'), 0, 0), QString());
    }
    QString digits = QString::number(value.unscaledValue());
    // Pads until one digit is left for the whole part: 5 with a scale of 3 becomes 0005, split
    // into 0 and 005.
    while (digits.size() <= value.scale()) {
        digits.prepend(QLatin1Char('0'));
    }
    return formatDecimal(digits.left(digits.size() - value.scale()), digits.right(value.scale()));
}

} // namespace

QVariant ColumnFactoryHelper::getReadonlyIntWrapper(const QString& text)
{
    if (text.isEmpty()) {
        return missing();
    }
    // Strict form: an optional sign and ASCII digits only.
    bool digitsOnly = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool sign = i == 0 && (c == QLatin1Char('+') || c == QLatin1Char('-'));
        if (!sign && (c < QLatin1Char('0') || c > QLatin1Char('9'))) {
            digitsOnly = false;
            break;
        }
    }
    bool ok = false;
    // toInt alone would accept surrounding spaces. A lone sign or a number beyond 32 bits passes
    // the check above but fails here, while -5 parses and then becomes -1 without a warning.
    const qint32 value = digitsOnly ? text.toInt(&ok, 10) : 0;
    if (!ok) {
        log()->warn("Couldn't parse {} as a number.", text);
        return missing();
    }
    return getReadonlyNumberWrapper(std::optional<qint32>(value));
}

QVariant ColumnFactoryHelper::getReadonlyNumberWrapper(std::optional<qint32> number)
{
    if (!number || *number < 0) {
        return missing();
    }
    return QVariant(*number);
}

QVariant ColumnFactoryHelper::getReadonlyNumberWrapper(std::optional<qint64> number)
{
    if (!number || *number < 0) {
        return missing();
    }
    return QVariant(qlonglong(*number));
}

QVariant ColumnFactoryHelper::getReadonlyNumberWrapper(const std::optional<Decimal>& number)
{
    if (!number || number->unscaledValue() < 0) {
        return missing();
    }
    return QVariant(number->toDouble());
}

QString ColumnFactoryHelper::valueOrNa(std::optional<qint32> number)
{
    return valueOrNa(number ? std::optional<qint64>(*number) : std::nullopt);
}

QString ColumnFactoryHelper::valueOrNa(std::optional<qint64> number)
{
    if (!number || *number < 0) {
        return QStringLiteral("N/A");
    }
    return QLocale().toString(qlonglong(*number));
}

QString ColumnFactoryHelper::valueOrNa(std::optional<double> number)
{
    // NaN needs its own test because it isn't less than 0. Negative infinity stops here, so only
    // the positive one reaches the next check.
    if (!number || *number < 0 || std::isnan(*number)) {
        return QStringLiteral("N/A");
    }
    if (std::isinf(*number)) {
        return QLocale().toString(*number);
    }
    return formatDouble(*number);
}

QString ColumnFactoryHelper::valueOrNa(const std::optional<Decimal>& number)
{
    if (!number || number->unscaledValue() < 0) {
        return QStringLiteral("N/A");
    }
    return formatDecimalValue(*number);
}

QString ColumnFactoryHelper::valueOrNa(const QVariant& number)
{
    if (!number.isValid() || number.isNull()) {
        return QStringLiteral("N/A");
    }
    if (number.metaType() == QMetaType::fromType<Decimal>()) {
        return valueOrNa(std::optional<Decimal>(number.value<Decimal>()));
    }
    switch (number.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return valueOrNa(std::optional<double>(number.toDouble()));
    // Unsigned values skip the signed path, where one beyond the signed 64-bit range would turn
    // negative and read as N/A.
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UInt: {
        const qulonglong value = number.toULongLong();
        return QLocale().toString(value);
    }
    default:
        break;
    }
    bool ok = false;
    // Other types go through Qt's conversion, so the text 42 is formatted as a number and a text
    // that is no number gives N/A.
    const qlonglong value = number.toLongLong(&ok);
    return ok ? valueOrNa(std::optional<qint64>(value)) : QStringLiteral("N/A");
}

} // namespace orvanta::widgets::controls::table
