#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QString>

namespace orvanta::model::support {

// A decimal number as an unscaled whole number and a scale (digits after the
// point). Equal only with equal value and scale, so 6.30 differs from 6.3.
class Decimal
{
public:
    Decimal() = default;
    Decimal(qint64 unscaled, int scale)
        : m_unscaled(unscaled)
        , m_scale(scale)
    { }

    // The exact value of the double rounded to the given number of decimals,
    // ties away from zero (half-up).
    static Decimal fromDoubleHalfUp(double value, int scale);

    qint64 unscaledValue() const { return m_unscaled; }
    int scale() const { return m_scale; }
    double toDouble() const;

    friend bool operator==(const Decimal&, const Decimal&) = default;
    // "6.3", "-100.0", "0.0".
    QString toString() const;
    size_t hashValue() const { return qHashMulti(0, m_unscaled, m_scale); }

private:
    qint64 m_unscaled = 0;
    int m_scale = 0;
};

inline size_t qHash(const Decimal& value, size_t seed = 0)
{
    return value.hashValue() ^ seed;
}

} // namespace orvanta::model::support
