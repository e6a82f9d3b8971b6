#include "widgets/controls/InfoComboBox.h"

#include <QtWidgets/QAbstractItemView>

namespace orvanta::widgets::controls {

InfoComboBox::InfoComboBox(QWidget* parent)
    : InfoFieldBase(new QComboBox, { QStringLiteral("info-combobox") }, false, parent)
    , m_comboBox(static_cast<QComboBox*>(getField()))
{ }

void InfoComboBox::setPromptText(const QString& text)
{
    if (text == m_comboBox->placeholderText())
        return;
    m_comboBox->setPlaceholderText(text);
    Q_EMIT promptTextChanged(text);
}

void InfoComboBox::iconClicked()
{
    if (!m_comboBox->view()->isVisible()) {
        m_comboBox->showPopup();
    }
}

} // namespace orvanta::widgets::controls
