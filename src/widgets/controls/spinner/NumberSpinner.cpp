/*
 * Ties a line edit to a value factory that holds the value, its range and its step. Text goes in
 * through commitValue, which parses and stores it, and comes back through showValue, which the
 * factory's change signal also triggers. A setter of a construction argument stores it and has
 * applySettings build a new factory through the subclass. The factory pointer is null until the
 * subclass constructor has called applySettings, and methods such as commitValue and sizeHint rely
 * on it.
 */
#include "widgets/controls/spinner/NumberSpinner.h"

#include "widgets/controls/helpers/ControlHelper.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyleOptionSpinBox>
#include <algorithm>
#include <limits>
#include <stdexcept>

namespace orvanta::widgets::controls::spinner {

// createValueFactory is pure virtual here and can't be called from this constructor, so the first
// factory has to wait for the subclass.
NumberSpinner::NumberSpinner(const Settings& settings, QWidget* parent)
    : QAbstractSpinBox(parent)
    , m_settings(settings)
{
    setReadOnly(false);
    setKeyboardTracking(false);
    connect(this, &QAbstractSpinBox::editingFinished, this, &NumberSpinner::commitValue);
}

// Builds a fresh factory, so the current value gives way to the initial one: with an initial value
// of 0 and a current value of 7, setMax(10) leaves 0 and emits valueChanged. The first call emits
// nothing.
void NumberSpinner::applySettings()
{
    const std::optional<qint64> before = m_factory ? m_factory->getValue() : std::nullopt;
    const bool replaced = m_factory != nullptr;
    setValueFactory(createValueFactory(m_settings));
    if (m_ownFormatter) {
        delete m_formatter;
        m_formatter = helpers::ControlHelper::getNumberTextFormatter(m_factory->getMin(), m_factory->getMax(), this);
    }
    updateGeometry();
    // setValueFactory itself emits no signal, so a changed value is reported here.
    if (replaced && before != m_factory->getValue()) {
        Q_EMIT valueChanged();
    }
}

void NumberSpinner::setMin(qint64 min)
{
    m_settings.min = min;
    applySettings();
}

void NumberSpinner::setMax(qint64 max)
{
    m_settings.max = max;
    applySettings();
}

void NumberSpinner::setInitialValue(qint64 value)
{
    m_settings.initialValue = value;
    applySettings();
}

void NumberSpinner::setAmountToStepBy(int amount)
{
    m_settings.amountToStepBy = amount;
    applySettings();
}

void NumberSpinner::setNullable(bool nullable)
{
    m_settings.nullable = nullable;
    applySettings();
}

void NumberSpinner::setValueFactory(SpinnerValueFactory* factory)
{
    if (factory == m_factory) {
        return;
    }
    if (m_factory != nullptr) {
        // The old factory lives on until the event loop deletes it, so it is cut off first to keep
        // its signals from reaching the editor.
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

// From here on applySettings leaves the formatter alone. The spinner deletes only a formatter it
// made itself; one passed in is tracked by a QPointer, and once it is deleted elsewhere every text
// is accepted.
void NumberSpinner::setTextFormatter(QValidator* formatter)
{
    if (m_ownFormatter && m_formatter != formatter) {
        delete m_formatter;
    }
    m_formatter = formatter;
    m_ownFormatter = false;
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
    // Runs also when the value didn't change, since the text may still differ: 007 with a value of
    // 7 emits nothing but is rewritten as 7.
    showValue();
}

void NumberSpinner::stepBy(int steps)
{
    // With 3 stored, 10 typed and a step of 1, committing first makes one step up give 11, not 4.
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
    // Both directions stay enabled at the bounds too; the factory decides what a step does there.
    return StepUpEnabled | StepDownEnabled;
}

void NumberSpinner::showValue()
{
    const QString text = m_factory->toString(m_factory->getValue());
    // setText moves the cursor and drops the selection, so an equal text is left alone.
    if (lineEdit()->text() != text) {
        lineEdit()->setText(text);
    }
}

QSize NumberSpinner::sizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    // The longer of the two bounds sets the width, up to twelve digits: -100 to 99 is sized for
    // -100, while the full 64-bit range would need 20 characters and is capped.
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

IntegerSpinner::IntegerSpinner(QWidget* parent)
    : IntegerSpinner(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0, 1, false, parent)
{ }

IntegerSpinner::IntegerSpinner(int min, int max, int initialValue, int amountToStepBy, bool nullable, QWidget* parent)
    : NumberSpinner({ min, max, initialValue, amountToStepBy, nullable }, parent)
{
    applySettings();
}

SpinnerValueFactory* IntegerSpinner::createValueFactory(const Settings& settings) const
{
    // The setters take 64-bit numbers, so 3000000000 is held at 2147483647 here instead of
    // wrapping in the cast.
    const auto bound = [](qint64 value) {
        return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    const int min = bound(settings.min);
    const int max = bound(settings.max);
    const int initial = bound(settings.initialValue);
    if (settings.nullable) {
        return new NullableIntegerSpinnerValueFactory(min, max, initial, settings.amountToStepBy);
    }
    return new IntegerSpinnerValueFactory(min, max, initial, settings.amountToStepBy);
}

LongSpinner::LongSpinner(QWidget* parent)
    : LongSpinner(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), 0, 1, false, parent)
{ }

LongSpinner::LongSpinner(
    qint64 min, qint64 max, qint64 initialValue, int amountToStepBy, bool nullable, QWidget* parent)
    : NumberSpinner({ min, max, initialValue, amountToStepBy, nullable }, parent)
{
    applySettings();
}

SpinnerValueFactory* LongSpinner::createValueFactory(const Settings& settings) const
{
    if (settings.nullable) {
        return new NullableLongSpinnerValueFactory(
            settings.min, settings.max, settings.initialValue, settings.amountToStepBy);
    }
    return new LongSpinnerValueFactory(settings.min, settings.max, settings.initialValue, settings.amountToStepBy);
}

} // namespace orvanta::widgets::controls::spinner
