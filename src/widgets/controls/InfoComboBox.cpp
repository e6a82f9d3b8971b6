#include "widgets/controls/InfoComboBox.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>
#include <algorithm>

namespace orvanta::widgets::controls {

InfoComboBox::InfoComboBox(QWidget* parent)
    : InfoFieldBase(new QComboBox, { QStringLiteral("info-combobox") }, false, parent)
    , m_comboBox(static_cast<QComboBox*>(getField()))
{
    m_comboBox->installEventFilter(this);
}

void InfoComboBox::setPromptText(const QString& text)
{
    if (text == m_comboBox->placeholderText())
        return;
    m_comboBox->setPlaceholderText(text);
    if (m_comboBox->lineEdit() != nullptr)
        m_comboBox->lineEdit()->setPlaceholderText(text);
    fitPrompt();
    Q_EMIT promptTextChanged(text);
}

void InfoComboBox::fitPrompt()
{
    // The prompt is never cut: the layout may not squeeze the box below it.
    const QString prompt = m_comboBox->placeholderText();
    if (prompt.isEmpty())
        return;
    QStyleOptionComboBox option;
    option.initFrom(m_comboBox);
    option.editable = m_comboBox->isEditable();
    const QFontMetrics metrics = m_comboBox->fontMetrics();
    // The line edit's margins and the cursor's room beside the text.
    const QSize room(metrics.horizontalAdvance(prompt) + 8, metrics.height());
    // A minimum set by the form itself holds; the prompt only widens past it.
    if (m_comboBox->minimumWidth() != m_fittedWidth)
        m_formWidth = m_comboBox->minimumWidth();
    m_fittedWidth = std::max(
        m_formWidth, m_comboBox->style()->sizeFromContents(QStyle::CT_ComboBox, &option, room, m_comboBox).width());
    m_comboBox->setMinimumWidth(m_fittedWidth);
}

bool InfoComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_comboBox
        && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange
            || event->type() == QEvent::Polish))
        fitPrompt();
    return InfoFieldBase::eventFilter(watched, event);
}

void InfoComboBox::iconClicked()
{
    if (!m_comboBox->view()->isVisible()) {
        m_comboBox->showPopup();
    }
}

} // namespace orvanta::widgets::controls
