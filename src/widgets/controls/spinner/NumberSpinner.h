#pragma once

#include "widgets/controls/spinner/SpinnerValueFactory.h"

#include <QtCore/QPointer>
#include <QtGui/QValidator>
#include <QtWidgets/QAbstractSpinBox>
#include <optional>

namespace orvanta::widgets::controls::spinner {

// An editable spinner of whole numbers backed by a value factory. The editor's
// text becomes the value on Enter, when the focus leaves and before each step;
// a spinner whose factory is not nullable refuses to commit an empty text and
// shows its value again.
class NumberSpinner : public QAbstractSpinBox
{
    Q_OBJECT

public:
    ~NumberSpinner() override = default;

    SpinnerValueFactory* getValueFactory() const { return m_factory; }
    // Takes ownership of the factory; the editor shows its value.
    void setValueFactory(SpinnerValueFactory* factory);

    std::optional<qint64> getValue() const { return m_factory->getValue(); }
    void setValue(std::optional<qint64> value) { m_factory->setValue(value); }

    // The filter of the editor's text; none accepts every text.
    void setTextFormatter(QValidator* formatter);
    QValidator* getTextFormatter() const { return m_formatter; }

    QString getPromptText() const;
    void setPromptText(const QString& text);

    // The editor's current text into the value, as on Enter.
    void commitValue();

    // The construction arguments, for view files that make the spinner with
    // its parent only and set them one by one. Each setter makes a new value
    // factory from all of them as the constructor does, whatever their order
    // (an initial value outside the range starts at min).
    qint64 getMin() const { return m_settings.min; }
    void setMin(qint64 min);
    qint64 getMax() const { return m_settings.max; }
    void setMax(qint64 max);
    qint64 getInitialValue() const { return m_settings.initialValue; }
    void setInitialValue(qint64 value);
    int getAmountToStepBy() const { return m_settings.amountToStepBy; }
    void setAmountToStepBy(int amount);
    bool isNullable() const { return m_settings.nullable; }
    void setNullable(bool nullable);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void valueChanged();

protected:
    struct Settings
    {
        qint64 min;
        qint64 max;
        qint64 initialValue;
        int amountToStepBy;
        bool nullable;
    };

    // A subclass calls applySettings() in its constructor.
    NumberSpinner(const Settings& settings, QWidget* parent);
    StepEnabled stepEnabled() const override;
    virtual SpinnerValueFactory* createValueFactory(const Settings& settings) const = 0;
    void applySettings();

private:
    void showValue();

    Settings m_settings;
    SpinnerValueFactory* m_factory = nullptr;
    QPointer<QValidator> m_formatter;
    bool m_ownFormatter = true;
};

// Without arguments: the whole 32-bit range, 0, steps of 1, not nullable.
class IntegerSpinner : public NumberSpinner
{
    Q_OBJECT

public:
    explicit IntegerSpinner(QWidget* parent = nullptr);
    IntegerSpinner(
        int min, int max, int initialValue, int amountToStepBy = 1, bool nullable = false, QWidget* parent = nullptr);

protected:
    SpinnerValueFactory* createValueFactory(const Settings& settings) const override;
};

// Without arguments: the whole 64-bit range, 0, steps of 1, not nullable.
class LongSpinner : public NumberSpinner
{
    Q_OBJECT

public:
    explicit LongSpinner(QWidget* parent = nullptr);
    LongSpinner(qint64 min, qint64 max, qint64 initialValue, int amountToStepBy = 1, bool nullable = false,
        QWidget* parent = nullptr);

protected:
    SpinnerValueFactory* createValueFactory(const Settings& settings) const override;
};

} // namespace orvanta::widgets::controls::spinner
