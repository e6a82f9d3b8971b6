#pragma once

#include "widgets/controls/InfoFieldBase.h"
#include "widgets/controls/spinner/NumberSpinner.h"

namespace orvanta::widgets::controls {

// A 32-bit spinner with an information icon ("info-spinner").
class InfoIntegerSpinner : public InfoFieldBase
{
    Q_OBJECT
    Q_PROPERTY(QString promptText READ getPromptText WRITE setPromptText)

public:
    InfoIntegerSpinner(int min, int max, int initialValue, int amountToStepBy = 1, bool nullable = false,
        QWidget* parent = nullptr);
    InfoIntegerSpinner(int min, int max, int initialValue, bool nullable, QWidget* parent = nullptr)
        : InfoIntegerSpinner(min, max, initialValue, 1, nullable, parent)
    {
    }

    spinner::IntegerSpinner* getSpinner() const { return m_spinner; }
    QString getPromptText() const { return m_spinner->getPromptText(); }
    void setPromptText(const QString& text) { m_spinner->setPromptText(text); }

private:
    spinner::IntegerSpinner* m_spinner;
};

// A 64-bit spinner with an information icon ("info-spinner").
class InfoLongSpinner : public InfoFieldBase
{
    Q_OBJECT
    Q_PROPERTY(QString promptText READ getPromptText WRITE setPromptText)

public:
    InfoLongSpinner(qint64 min, qint64 max, qint64 initialValue, int amountToStepBy = 1, bool nullable = false,
        QWidget* parent = nullptr);
    InfoLongSpinner(qint64 min, qint64 max, qint64 initialValue, bool nullable, QWidget* parent = nullptr)
        : InfoLongSpinner(min, max, initialValue, 1, nullable, parent)
    {
    }

    spinner::LongSpinner* getSpinner() const { return m_spinner; }
    QString getPromptText() const { return m_spinner->getPromptText(); }
    void setPromptText(const QString& text) { m_spinner->setPromptText(text); }

private:
    spinner::LongSpinner* m_spinner;
};

} // namespace orvanta::widgets::controls
