#include "widgets/controls/InfoLabel.h"

namespace orvanta::widgets::controls {

InfoLabel::InfoLabel(const QString& text, QWidget* parent)
    : InfoFieldBase(new QLabel(text), { QStringLiteral("info-label") }, false, parent)
    , m_label(static_cast<QLabel*>(getField()))
{ }

} // namespace orvanta::widgets::controls
