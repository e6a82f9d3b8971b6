/*
 * Wraps a check box and passes its toggled signal on as the field's own, so a change by the user,
 * by an icon click or by code is reported alike. A new text is reported only when it differs.
 */
#include "widgets/controls/InfoCheckBoxField.h"

namespace orvanta::widgets::controls {

InfoCheckBoxField::InfoCheckBoxField(const QString& text, QWidget* parent)
    : InfoFieldBase(new QCheckBox(text), { QStringLiteral("info-checkbox") }, false, parent)
    , m_checkBox(static_cast<QCheckBox*>(getField()))
{
    connect(m_checkBox, &QCheckBox::toggled, this, &InfoCheckBoxField::selectedChanged);
}

InfoCheckBoxField::InfoCheckBoxField(QWidget* parent)
    : InfoCheckBoxField(QString(), parent)
{ }

void InfoCheckBoxField::setText(const QString& text)
{
    if (text == m_checkBox->text())
        return;
    m_checkBox->setText(text);
    Q_EMIT textChanged(text);
}

} // namespace orvanta::widgets::controls
