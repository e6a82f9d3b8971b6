/*
 * Holds an optional whole number, keeps it in a range, steps it and converts it to and from text.
 * Steps and range changes store through setValue, which clamps and emits valueChanged only on a
 * real change. The subclasses fix the type's width, and the nullable ones add how empty text and a
 * step from no value are read.
 */
#include "widgets/controls/spinner/SpinnerValueFactory.h"

#include <climits>
#include <stdexcept>

namespace orvanta::widgets::controls::spinner {

namespace {

__extension__ typedef __int128 Int128;

// The text isn't trimmed before parsing, so a 5 with a space before it is refused here while the
// base fromString reads it.
std::optional<qint64> fromNullableText(
    const QString& text, const std::function<std::optional<qint64>(const QString&)>& parse)
{
    if (text.isEmpty() || text.trimmed() == QStringLiteral("-")) {
        return std::nullopt;
    }
    return parse(text);
}

} // namespace

SpinnerValueFactory::SpinnerValueFactory(
    qint64 typeMin, qint64 typeMax, qint64 min, qint64 max, qint64 initialValue, int amountToStepBy)
    : m_typeMin(typeMin)
    , m_typeMax(typeMax)
    , m_min(min)
    , m_max(max)
    , m_amountToStepBy(amountToStepBy)
    // An initial value outside the range starts at min, also when above max.
    , m_value(min <= initialValue && initialValue <= max ? initialValue : min)
{ }

void SpinnerValueFactory::setValue(std::optional<qint64> value)
{
    if (value) {
        // std::clamp needs its low bound at or below the high one, and without a value setMin and
        // setMax can leave min above max; min wins then.
        value = std::clamp(*value, m_min, std::max(m_min, m_max));
    }
    if (value == m_value) {
        return;
    }
    m_value = value;
    Q_EMIT valueChanged();
}

void SpinnerValueFactory::setMin(qint64 min)
{
    if (min == m_min) {
        return;
    }
    m_min = min;
    if (m_value) {
        // A minimum above the maximum is pulled down to it: with 3 in 0 to 10, setMin(20) makes
        // both the minimum and the value 10. valueChanged goes out before rangeChanged.
        if (m_min > m_max) {
            m_min = m_max;
        }
        if (*m_value < m_min) {
            setValue(m_min);
        }
    }
    Q_EMIT rangeChanged();
}

void SpinnerValueFactory::setMax(qint64 max)
{
    if (max == m_max) {
        return;
    }
    m_max = max;
    if (m_value) {
        // Here the maximum gives way, so the bound being set is the one that moves.
        if (m_min > m_max) {
            m_max = m_min;
        }
        if (*m_value > m_max) {
            setValue(m_max);
        }
    }
    Q_EMIT rangeChanged();
}

void SpinnerValueFactory::stepBy(qint64 direction, int steps)
{
    if (!m_value) {
        return;
    }
    // In 128 bits neither the product nor the sum can overflow. From 8 with a maximum of 10, one
    // step of 5 gives 13 and ends at 10.
    const Int128 next = Int128(*m_value) + Int128(direction) * steps * m_amountToStepBy;
    if (next > m_max) {
        setValue(m_max);
    } else if (next < m_min) {
        setValue(m_min);
    } else {
        setValue(qint64(next));
    }
}

void SpinnerValueFactory::increment(int steps)
{
    stepBy(1, steps);
}

void SpinnerValueFactory::decrement(int steps)
{
    stepBy(-1, steps);
}

QString SpinnerValueFactory::toString(std::optional<qint64> value) const
{
    return value ? QString::number(*value) : QString();
}

std::optional<qint64> SpinnerValueFactory::parse(const QString& text) const
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // toLongLong also takes surrounding spaces and a plus sign, which are refused here. The limits
    // are those of the type, not the range: a 32-bit factory throws for 3000000000, but 50 with a
    // maximum of 10 parses and setValue clamps it.
    if (!ok || text.isEmpty() || text.front().isSpace() || text.back().isSpace() || value < m_typeMin
        || value > m_typeMax || text.startsWith(QLatin1Char('+'))) {
        throw std::invalid_argument("not a whole number: " + text.toStdString());
    }
    return value;
}

std::optional<qint64> SpinnerValueFactory::fromString(const QString& text) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return parse(trimmed);
}

IntegerSpinnerValueFactory::IntegerSpinnerValueFactory(
    int min, int max, int initialValue, int amountToStepBy, QObject* parent)
    : SpinnerValueFactory(INT_MIN, INT_MAX, min, max, initialValue, amountToStepBy)
{
    setParent(parent);
}

LongSpinnerValueFactory::LongSpinnerValueFactory(
    qint64 min, qint64 max, qint64 initialValue, int amountToStepBy, QObject* parent)
    : SpinnerValueFactory(LLONG_MIN, LLONG_MAX, min, max, initialValue, amountToStepBy)
{
    setParent(parent);
}

void NullableIntegerSpinnerValueFactory::increment(int steps)
{
    if (!getValue()) {
        // setValue moves 1 into the range, so a range of 5 to 10 starts at 5.
        setValue(1);
        return;
    }
    IntegerSpinnerValueFactory::increment(steps);
}

void NullableIntegerSpinnerValueFactory::decrement(int steps)
{
    if (!getValue()) {
        setValue(1);
        return;
    }
    IntegerSpinnerValueFactory::decrement(steps);
}

std::optional<qint64> NullableIntegerSpinnerValueFactory::fromString(const QString& text) const
{
    // parse is protected, so a lambda hands it to the free function.
    return fromNullableText(text, [this](const QString& t) { return parse(t); });
}

void NullableLongSpinnerValueFactory::increment(int steps)
{
    if (!getValue()) {
        setValue(1);
        return;
    }
    LongSpinnerValueFactory::increment(steps);
}

void NullableLongSpinnerValueFactory::decrement(int steps)
{
    if (!getValue()) {
        setValue(1);
        return;
    }
    LongSpinnerValueFactory::decrement(steps);
}

std::optional<qint64> NullableLongSpinnerValueFactory::fromString(const QString& text) const
{
    return fromNullableText(text, [this](const QString& t) { return parse(t); });
}

} // namespace orvanta::widgets::controls::spinner
