/*
 * Wraps a plain label as the field; setText changes it and reports the new text only when it
 * differs from the present one.
 */
#include "widgets/controls/InfoLabel.h"

namespace orvanta::widgets::controls {

InfoLabel::InfoLabel(const QString& text, QWidget* parent)
    : InfoFieldBase(new QLabel(text), { QStringLiteral("info-label") }, false, parent)
    , m_label(static_cast<QLabel*>(getField()))
{ }

void InfoLabel::setText(const QString& text)
{
    if (text == m_label->text())
        return;
    m_label->setText(text);
    Q_EMIT textChanged(text);
}

} // namespace orvanta::widgets::controls
