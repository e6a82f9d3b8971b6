#include "widgets/controls/InfoCheckBoxField.h"

namespace orvanta::widgets::controls {

InfoCheckBoxField::InfoCheckBoxField(const QString& text, QWidget* parent)
    : InfoFieldBase(new QCheckBox(text), { QStringLiteral("info-checkbox") }, false, parent)
    , m_checkBox(static_cast<QCheckBox*>(getField()))
{ }

InfoCheckBoxField::InfoCheckBoxField(QWidget* parent)
    : InfoCheckBoxField(QString(), parent)
{ }

} // namespace orvanta::widgets::controls
