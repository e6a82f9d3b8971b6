#include "widgets/controls/spinner/NumberSpinner.h"

#include "widgets/controls/helpers/ControlHelper.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyleOptionSpinBox>

#include <stdexcept>

namespace orvanta::widgets::controls::spinner {

NumberSpinner::NumberSpinner(SpinnerValueFactory* factory, qint64 min, qint64 max, QWidget* parent)
    : QAbstractSpinBox(parent)
{
    setValueFactory(factory);
    setReadOnly(false);
    setKeyboardTracking(false);
    m_formatter = helpers::ControlHelper::getNumberTextFormatter(min, max, this);
    connect(this, &QAbstractSpinBox::editingFinished, this, &NumberSpinner::commitValue);
}

void NumberSpinner::setValueFactory(SpinnerValueFactory* factory)
{
    if (factory == m_factory) {
        return;
    }
    if (m_factory != nullptr) {
        m_factory->disconnect(this);
        m_factory->deleteLater();
    }
    m_factory = factory;
    m_factory->setParent(this);
    connect(m_factory, &SpinnerValueFactory::valueChanged, this, [this] {
        showValue();
        Q_EMIT valueChanged();
    });
    showValue();
}

void NumberSpinner::setTextFormatter(QValidator* formatter)
{
    m_formatter = formatter;
}

QString NumberSpinner::getPromptText() const
{
    return lineEdit()->placeholderText();
}

void NumberSpinner::setPromptText(const QString& text)
{
    lineEdit()->setPlaceholderText(text);
}

void NumberSpinner::commitValue()
{
    const QString text = lineEdit()->text();
    try {
        const std::optional<qint64> value = m_factory->fromString(text);
        if (value || m_factory->isNullable()) {
            m_factory->setValue(value);
        }
    } catch (const std::invalid_argument&) {
        // A text the converter cannot read leaves the value as it was.
    }
    showValue();
}

void NumberSpinner::stepBy(int steps)
{
    commitValue();
    if (steps > 0) {
        m_factory->increment(steps);
    } else if (steps < 0) {
        m_factory->decrement(-steps);
    }
    selectAll();
}

QValidator::State NumberSpinner::validate(QString& input, int& pos) const
{
    if (!m_formatter) {
        return QValidator::Acceptable;
    }
    return m_formatter->validate(input, pos);
}

void NumberSpinner::fixup(QString&) const { }

QAbstractSpinBox::StepEnabled NumberSpinner::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

void NumberSpinner::showValue()
{
    const QString text = m_factory->toString(m_factory->getValue());
    if (lineEdit()->text() != text) {
        lineEdit()->setText(text);
    }
}

QSize NumberSpinner::sizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    const QString longest = QString::number(m_factory->getMin()).size() > QString::number(m_factory->getMax()).size()
        ? QString::number(m_factory->getMin())
        : QString::number(m_factory->getMax());
    const int width = std::min(metrics.horizontalAdvance(longest), metrics.horizontalAdvance(QLatin1Char('9')) * 12)
        + metrics.horizontalAdvance(QLatin1Char(' ')) * 2;
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QSize content(width, lineEdit()->sizeHint().height());
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, content, this);
}

QSize NumberSpinner::minimumSizeHint() const
{
    return sizeHint();
}

IntegerSpinner::IntegerSpinner(int min, int max, int initialValue, int amountToStepBy, bool nullable, QWidget* parent)
    : NumberSpinner(nullable ? new NullableIntegerSpinnerValueFactory(min, max, initialValue, amountToStepBy)
                             : new IntegerSpinnerValueFactory(min, max, initialValue, amountToStepBy),
        min, max, parent)
{
}

LongSpinner::LongSpinner(
    qint64 min, qint64 max, qint64 initialValue, int amountToStepBy, bool nullable, QWidget* parent)
    : NumberSpinner(nullable ? static_cast<SpinnerValueFactory*>(
                                   new NullableLongSpinnerValueFactory(min, max, initialValue, amountToStepBy))
                             : new LongSpinnerValueFactory(min, max, initialValue, amountToStepBy),
        min, max, parent)
{
}

} // namespace orvanta::widgets::controls::spinner
