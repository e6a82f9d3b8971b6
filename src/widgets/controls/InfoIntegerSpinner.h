/*
 * Declares two spinner fields with matching interfaces, one for int and one for qint64. They keep
 * no settings of their own: getters and setters go to the wrapped spinner, so a setting changed
 * directly on it shows here too. The prompt text alone has a change signal; range, initial value,
 * step and nullability are properties without one.
 */
#pragma once

#include "widgets/controls/InfoFieldBase.h"
#include "widgets/controls/spinner/NumberSpinner.h"

namespace orvanta::widgets::controls {

// A 32-bit spinner with an information icon ("info-spinner"). Made with its
// parent only (as a view file does) it has the spinner's defaults until the
// setters of its construction arguments are called.
class InfoIntegerSpinner : public InfoFieldBase
{
    Q_OBJECT
    Q_PROPERTY(QString promptText READ getPromptText WRITE setPromptText NOTIFY promptTextChanged)
    Q_PROPERTY(int min READ getMin WRITE setMin)
    Q_PROPERTY(int max READ getMax WRITE setMax)
    Q_PROPERTY(int initialValue READ getInitialValue WRITE setInitialValue)
    Q_PROPERTY(int amountToStepBy READ getAmountToStepBy WRITE setAmountToStepBy)
    Q_PROPERTY(bool nullable READ isNullable WRITE setNullable)

public:
    explicit InfoIntegerSpinner(QWidget* parent = nullptr);
    InfoIntegerSpinner(
        int min, int max, int initialValue, int amountToStepBy = 1, bool nullable = false, QWidget* parent = nullptr);
    // A bool in fourth place picks this overload, an int the one above. (0, 10, 5, true) gives a
    // nullable spinner with step 1, and (0, 10, 5, 2) one with step 2 that is not nullable.
    // Without this overload, true would silently become the step 1 and the spinner would not be
    // nullable.
    InfoIntegerSpinner(int min, int max, int initialValue, bool nullable, QWidget* parent = nullptr)
        : InfoIntegerSpinner(min, max, initialValue, 1, nullable, parent)
    { }

    spinner::IntegerSpinner* getSpinner() const { return m_spinner; }
    QString getPromptText() const { return m_spinner->getPromptText(); }
    void setPromptText(const QString& text)
    {
        // An equal text ends here, so two objects that set each other's prompt from the signal do
        // not loop.
        if (text == m_spinner->getPromptText())
            return;
        m_spinner->setPromptText(text);
        Q_EMIT promptTextChanged(text);
    }

    // Read from the spinner's value factory, not from a copy kept here. The cast keeps the value
    // as long as the bound fits into an int.
    int getMin() const { return int(m_spinner->getValueFactory()->getMin()); }
    void setMin(int min) { m_spinner->setMin(min); }
    int getMax() const { return int(m_spinner->getValueFactory()->getMax()); }
    void setMax(int max) { m_spinner->setMax(max); }
    int getInitialValue() const { return int(m_spinner->getInitialValue()); }
    void setInitialValue(int value) { m_spinner->setInitialValue(value); }
    int getAmountToStepBy() const { return m_spinner->getAmountToStepBy(); }
    void setAmountToStepBy(int amount) { m_spinner->setAmountToStepBy(amount); }
    bool isNullable() const { return m_spinner->isNullable(); }
    void setNullable(bool nullable) { m_spinner->setNullable(nullable); }

Q_SIGNALS:
    // Emitted by setPromptText here; a prompt set directly on the spinner changes getPromptText
    // without this signal.
    void promptTextChanged(const QString& text);

private:
    // The same object as the base's field. The layout makes it a child widget, so it is deleted
    // with this field and must not be deleted separately.
    spinner::IntegerSpinner* m_spinner;
};

// A 64-bit spinner with an information icon ("info-spinner"); made with its
// parent only, like InfoIntegerSpinner.
class InfoLongSpinner : public InfoFieldBase
{
    Q_OBJECT
    Q_PROPERTY(QString promptText READ getPromptText WRITE setPromptText NOTIFY promptTextChanged)
    Q_PROPERTY(qint64 min READ getMin WRITE setMin)
    Q_PROPERTY(qint64 max READ getMax WRITE setMax)
    Q_PROPERTY(qint64 initialValue READ getInitialValue WRITE setInitialValue)
    Q_PROPERTY(int amountToStepBy READ getAmountToStepBy WRITE setAmountToStepBy)
    Q_PROPERTY(bool nullable READ isNullable WRITE setNullable)

public:
    explicit InfoLongSpinner(QWidget* parent = nullptr);
    InfoLongSpinner(qint64 min, qint64 max, qint64 initialValue, int amountToStepBy = 1, bool nullable = false,
        QWidget* parent = nullptr);
    // Int arguments widen to qint64 alike in both constructors, so the type of the fourth argument
    // decides here as well.
    InfoLongSpinner(qint64 min, qint64 max, qint64 initialValue, bool nullable, QWidget* parent = nullptr)
        : InfoLongSpinner(min, max, initialValue, 1, nullable, parent)
    { }

    spinner::LongSpinner* getSpinner() const { return m_spinner; }
    QString getPromptText() const { return m_spinner->getPromptText(); }
    void setPromptText(const QString& text)
    {
        if (text == m_spinner->getPromptText())
            return;
        m_spinner->setPromptText(text);
        Q_EMIT promptTextChanged(text);
    }

    // There is no cast to int here, so a bound such as 3000000000, above the int limit of
    // 2147483647, is not narrowed.
    qint64 getMin() const { return m_spinner->getValueFactory()->getMin(); }
    void setMin(qint64 min) { m_spinner->setMin(min); }
    qint64 getMax() const { return m_spinner->getValueFactory()->getMax(); }
    void setMax(qint64 max) { m_spinner->setMax(max); }
    qint64 getInitialValue() const { return m_spinner->getInitialValue(); }
    void setInitialValue(qint64 value) { m_spinner->setInitialValue(value); }
    int getAmountToStepBy() const { return m_spinner->getAmountToStepBy(); }
    // The step is an int even for the 64-bit range, so one step is at most 2147483647.
    void setAmountToStepBy(int amount) { m_spinner->setAmountToStepBy(amount); }
    bool isNullable() const { return m_spinner->isNullable(); }
    void setNullable(bool nullable) { m_spinner->setNullable(nullable); }

Q_SIGNALS:
    void promptTextChanged(const QString& text);

private:
    spinner::LongSpinner* m_spinner;
};

} // namespace orvanta::widgets::controls
