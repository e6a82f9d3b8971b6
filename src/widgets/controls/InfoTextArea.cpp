#include "widgets/controls/InfoTextArea.h"

namespace orvanta::widgets::controls {

InfoTextArea::InfoTextArea(QWidget* parent)
    : InfoFieldBase(new QPlainTextEdit, { QStringLiteral("info-textarea") }, false, parent)
    , m_textArea(static_cast<QPlainTextEdit*>(getField()))
{
    static_cast<QHBoxLayout*>(layout())->setStretchFactor(m_textArea, 1);
    m_textArea->setTabChangesFocus(true);
}

} // namespace orvanta::widgets::controls
