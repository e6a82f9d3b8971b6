#include "widgets/controls/InfoCheckBoxField.h"

namespace orvanta::widgets::controls {

InfoCheckBoxField::InfoCheckBoxField(const QString& text, QWidget* parent)
    : InfoFieldBase(new QCheckBox(text), { QStringLiteral("info-checkbox") }, false, parent)
    , m_checkBox(static_cast<QCheckBox*>(getField()))
{
}

} // namespace orvanta::widgets::controls
