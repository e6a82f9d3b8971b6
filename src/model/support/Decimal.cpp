#include "model/support/Decimal.h"

#include <cmath>
#include <cstdlib>

namespace orvanta::model::support {

Decimal Decimal::fromDoubleHalfUp(double value, int scale)
{
    // A long double holds a double times a power of ten up to 10^4 exactly
    // (64-bit mantissa), so the rounding sees the double's exact value.
    long double scaled = value;
    for (int i = 0; i < scale; ++i)
        scaled *= 10.0L;
    return Decimal(static_cast<qint64>(std::roundl(scaled)), scale);
}

double Decimal::toDouble() const
{
    return static_cast<double>(m_unscaled) / std::pow(10.0, m_scale);
}

QString Decimal::toString() const
{
    if (m_scale <= 0) {
        QString text = QString::number(m_unscaled);
        for (int i = 0; i < -m_scale; ++i)
            text += QLatin1Char('0');
        return text;
    }
    const bool negative = m_unscaled < 0;
    QString digits = QString::number(negative ? -static_cast<quint64>(m_unscaled) : static_cast<quint64>(m_unscaled));
    if (digits.size() <= m_scale)
        digits = QString(m_scale - digits.size() + 1, QLatin1Char('0')) + digits;
    digits.insert(digits.size() - m_scale, QLatin1Char('.'));
    if (negative)
        digits.prepend(QLatin1Char('-'));
    return digits;
}

} // namespace orvanta::model::support
