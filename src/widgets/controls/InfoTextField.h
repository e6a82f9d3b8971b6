/*
 * Forwards the text, prompt and validator calls to one line edit, which holds the values; this
 * class keeps no copies.
 */
#pragma once

#include "widgets/controls/InfoFieldBase.h"

#include <QtWidgets/QLineEdit>

namespace orvanta::widgets::controls {

// A text field with an information icon ("info-textfield"); the field takes
// the spare width.
class InfoTextField : public InfoFieldBase
{
    Q_OBJECT
    Q_PROPERTY(QString text READ getText WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString promptText READ getPromptText WRITE setPromptText NOTIFY promptTextChanged)

public:
    explicit InfoTextField(QWidget* parent = nullptr);

    QLineEdit* getTextField() const { return m_textField; }
    QString getText() const { return m_textField->text(); }
    void setText(const QString& text) { m_textField->setText(text); }
    QString getPromptText() const { return m_textField->placeholderText(); }
    void setPromptText(const QString& text);
    // A line edit does not take ownership of its validator, so the caller keeps it alive for as
    // long as it is set.
    void setTextFormatter(QValidator* formatter) { m_textField->setValidator(formatter); }
    void addTextLimiter(int maxLength) { addTextLimiterTo(m_textField, maxLength); }

Q_SIGNALS:
    void textChanged(const QString& text);
    void promptTextChanged(const QString& text);

protected:
    InfoTextField(QLineEdit* field, QWidget* parent);

private:
    // Dereferenced without a check by the accessors, so both constructors must leave it pointing
    // at a live line edit.
    QLineEdit* m_textField;
};

} // namespace orvanta::widgets::controls
