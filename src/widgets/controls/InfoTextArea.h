#pragma once

#include "widgets/controls/InfoFieldBase.h"

#include <QtWidgets/QPlainTextEdit>

namespace orvanta::widgets::controls {

// A text area with an information icon ("info-textarea").
class InfoTextArea : public InfoFieldBase
{
    Q_OBJECT
    Q_PROPERTY(QString text READ getText WRITE setText)
    Q_PROPERTY(QString promptText READ getPromptText WRITE setPromptText)

public:
    explicit InfoTextArea(QWidget* parent = nullptr);

    QPlainTextEdit* getTextArea() const { return m_textArea; }
    QString getText() const { return m_textArea->toPlainText(); }
    void setText(const QString& text) { m_textArea->setPlainText(text); }
    QString getPromptText() const { return m_textArea->placeholderText(); }
    void setPromptText(const QString& text) { m_textArea->setPlaceholderText(text); }
    void addTextLimiter(int maxLength) { addTextLimiterTo(m_textArea, maxLength); }

private:
    QPlainTextEdit* m_textArea;
};

} // namespace orvanta::widgets::controls
