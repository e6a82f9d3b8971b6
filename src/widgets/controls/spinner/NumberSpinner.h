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

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void valueChanged();

protected:
    NumberSpinner(SpinnerValueFactory* factory, qint64 min, qint64 max, QWidget* parent);
    StepEnabled stepEnabled() const override;

private:
    void showValue();

    SpinnerValueFactory* m_factory = nullptr;
    QPointer<QValidator> m_formatter;
};

class IntegerSpinner : public NumberSpinner
{
    Q_OBJECT

public:
    IntegerSpinner(int min, int max, int initialValue, int amountToStepBy = 1, bool nullable = false,
        QWidget* parent = nullptr);
};

class LongSpinner : public NumberSpinner
{
    Q_OBJECT

public:
    LongSpinner(qint64 min, qint64 max, qint64 initialValue, int amountToStepBy = 1, bool nullable = false,
        QWidget* parent = nullptr);
};

} // namespace orvanta::widgets::controls::spinner
