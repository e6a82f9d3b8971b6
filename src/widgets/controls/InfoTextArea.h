#pragma once

#include "widgets/controls/InfoFieldBase.h"

#include <QtGui/QValidator>
#include <QtWidgets/QPlainTextEdit>

namespace orvanta::widgets::controls {

// A text area with an information icon ("info-textarea").
class InfoTextArea : public InfoFieldBase
{
    Q_OBJECT
    Q_PROPERTY(QString text READ getText WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString promptText READ getPromptText WRITE setPromptText NOTIFY promptTextChanged)

public:
    explicit InfoTextArea(QWidget* parent = nullptr);

    QPlainTextEdit* getTextArea() const { return m_textArea; }
    QString getText() const { return m_textArea->toPlainText(); }
    // Replaces the text; an equal text leaves the area (and its cursor) alone.
    void setText(const QString& text);
    QString getPromptText() const { return m_textArea->placeholderText(); }
    void setPromptText(const QString& text);
    // Takes only texts the formatter does not call invalid: any other change
    // is undone. Null removes the formatter; the area does not own it.
    void setTextFormatter(QValidator* formatter);
    void addTextLimiter(int maxLength) { addTextLimiterTo(m_textArea, maxLength); }

Q_SIGNALS:
    void textChanged(const QString& text);
    void promptTextChanged(const QString& text);

private:
    void textEdited();

    QPlainTextEdit* m_textArea;
    QPointer<QValidator> m_formatter;
    QString m_text;
    bool m_reverting = false;
};

} // namespace orvanta::widgets::controls
