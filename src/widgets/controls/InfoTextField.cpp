/*
 * Wraps a line edit, its own or one handed in, as a field that grows with the row. The line edit's
 * textChanged is connected straight to the field's signal, so changes by the user and by code both
 * come through.
 */
#include "widgets/controls/InfoTextField.h"

namespace orvanta::widgets::controls {

InfoTextField::InfoTextField(QWidget* parent)
    : InfoTextField(new QLineEdit, parent)
{ }

InfoTextField::InfoTextField(QLineEdit* field, QWidget* parent)
    : InfoFieldBase(field, { QStringLiteral("info-textfield") }, false, parent)
    , m_textField(field)
{
    // The base's row is a QHBoxLayout, which the cast relies on.
    static_cast<QHBoxLayout*>(layout())->setStretchFactor(field, 1);
    field->setSizePolicy(QSizePolicy::Expanding, field->sizePolicy().verticalPolicy());
    connect(field, &QLineEdit::textChanged, this, &InfoTextField::textChanged);
}

void InfoTextField::setPromptText(const QString& text)
{
    if (text == m_textField->placeholderText())
        return;
    m_textField->setPlaceholderText(text);
    Q_EMIT promptTextChanged(text);
}

} // namespace orvanta::widgets::controls
