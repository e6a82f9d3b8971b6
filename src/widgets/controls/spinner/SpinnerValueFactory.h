#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <optional>

namespace orvanta::widgets::controls::spinner {

// The value of a number spinner with its range and step. Values are held as
// 64-bit integers; the 32-bit factories limit their bounds and texts to 32 bits.
// While a value is present it lies within [min, max] and min is at most max.
class SpinnerValueFactory : public QObject
{
    Q_OBJECT

public:
    ~SpinnerValueFactory() override = default;

    std::optional<qint64> getValue() const { return m_value; }
    // A present value outside the range goes to the nearer bound.
    void setValue(std::optional<qint64> value);

    qint64 getMin() const { return m_min; }
    qint64 getMax() const { return m_max; }
    int getAmountToStepBy() const { return m_amountToStepBy; }
    void setMin(qint64 min);
    void setMax(qint64 max);
    void setAmountToStepBy(int amount) { m_amountToStepBy = amount; }

    virtual void increment(int steps);
    virtual void decrement(int steps);

    // The converter: a value as decimal text, and text back to a value.
    // fromString throws std::invalid_argument for a text that is no number of
    // the factory's width.
    virtual QString toString(std::optional<qint64> value) const;
    virtual std::optional<qint64> fromString(const QString& text) const;

    // Whether the converter lets a spinner commit "no value".
    virtual bool isNullable() const { return false; }

Q_SIGNALS:
    void valueChanged();
    void rangeChanged();

protected:
    SpinnerValueFactory(
        qint64 typeMin, qint64 typeMax, qint64 min, qint64 max, qint64 initialValue, int amountToStepBy);

    std::optional<qint64> parse(const QString& text) const;
    void stepBy(qint64 direction, int steps);

private:
    qint64 m_typeMin;
    qint64 m_typeMax;
    qint64 m_min;
    qint64 m_max;
    int m_amountToStepBy;
    std::optional<qint64> m_value;
};

// 32-bit values.
class IntegerSpinnerValueFactory : public SpinnerValueFactory
{
    Q_OBJECT

public:
    IntegerSpinnerValueFactory(int min, int max, int initialValue, int amountToStepBy = 1, QObject* parent = nullptr);
};

// 64-bit values.
class LongSpinnerValueFactory : public SpinnerValueFactory
{
    Q_OBJECT

public:
    LongSpinnerValueFactory(
        qint64 min, qint64 max, qint64 initialValue, int amountToStepBy = 1, QObject* parent = nullptr);
};

// The nullable factories: an empty text or a lone "-" is no value, and a step
// from no value starts at 1, moved into the range.
class NullableIntegerSpinnerValueFactory : public IntegerSpinnerValueFactory
{
    Q_OBJECT

public:
    using IntegerSpinnerValueFactory::IntegerSpinnerValueFactory;
    void increment(int steps) override;
    void decrement(int steps) override;
    std::optional<qint64> fromString(const QString& text) const override;
    bool isNullable() const override { return true; }
};

class NullableLongSpinnerValueFactory : public LongSpinnerValueFactory
{
    Q_OBJECT

public:
    using LongSpinnerValueFactory::LongSpinnerValueFactory;
    void increment(int steps) override;
    void decrement(int steps) override;
    std::optional<qint64> fromString(const QString& text) const override;
    bool isNullable() const override { return true; }
};

} // namespace orvanta::widgets::controls::spinner
