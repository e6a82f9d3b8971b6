/*
 * Wraps a plain-text editor and filters its changes. An edit by the user or through setText ends
 * in textEdited, which compares the editor with m_text, the last accepted text. It then either
 * stores the new text and emits textChanged, or puts the old one back.
 */
#include "widgets/controls/InfoTextArea.h"

#include <QtGui/QTextCursor>
#include <algorithm>

namespace orvanta::widgets::controls {

InfoTextArea::InfoTextArea(QWidget* parent)
    : InfoFieldBase(new QPlainTextEdit, { QStringLiteral("info-textarea") }, false, parent)
    , m_textArea(static_cast<QPlainTextEdit*>(getField()))
{
    static_cast<QHBoxLayout*>(layout())->setStretchFactor(m_textArea, 1);
    m_textArea->setTabChangesFocus(true);
    connect(m_textArea, &QPlainTextEdit::textChanged, this, &InfoTextArea::textEdited);
}

void InfoTextArea::setText(const QString& text)
{
    if (text != m_textArea->toPlainText())
        m_textArea->setPlainText(text);
}

void InfoTextArea::setPromptText(const QString& text)
{
    if (text == m_textArea->placeholderText())
        return;
    m_textArea->setPlaceholderText(text);
    Q_EMIT promptTextChanged(text);
}

void InfoTextArea::setTextFormatter(QValidator* formatter)
{
    m_formatter = formatter;
}

void InfoTextArea::textEdited()
{
    // The editor reports formatting changes too; only a new text counts.
    QString text = m_textArea->toPlainText();
    if (m_reverting || text == m_text)
        return;
    int position = m_textArea->textCursor().position();
    if (m_formatter && m_formatter->validate(text, position) == QValidator::Invalid) {
        // Takes the edit's length change off the cursor: one character typed at 4 in a text of 10
        // gives position 5 and size 11, so 5 - 1 = 4. The clamp keeps it inside the old text.
        const int cursor = std::clamp(position - int(text.size() - m_text.size()), 0, int(m_text.size()));
        // setPlainText reports a change and re-enters this method; the flag turns that call away.
        m_reverting = true;
        m_textArea->setPlainText(m_text);
        QTextCursor restored = m_textArea->textCursor();
        restored.setPosition(cursor);
        m_textArea->setTextCursor(restored);
        m_reverting = false;
        return;
    }
    // Stored before the signal, so a slot that calls setText is compared with the new text.
    m_text = text;
    Q_EMIT textChanged(m_text);
}

} // namespace orvanta::widgets::controls
