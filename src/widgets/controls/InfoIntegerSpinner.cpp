/*
 * Constructs the 32-bit and the 64-bit spinner field. Each constructor creates the spinner, hands
 * it to the base as the field and keeps a pointer of the concrete type.
 */
#include "widgets/controls/InfoIntegerSpinner.h"

namespace orvanta::widgets::controls {

// The base is complete before m_spinner is initialised, so getField already returns the new
// spinner. The cast is unchecked and holds because the base was given this very type; change both
// together.
InfoIntegerSpinner::InfoIntegerSpinner(QWidget* parent)
    : InfoFieldBase(new spinner::IntegerSpinner, { QStringLiteral("info-spinner") }, false, parent)
    , m_spinner(static_cast<spinner::IntegerSpinner*>(getField()))
{ }

InfoIntegerSpinner::InfoIntegerSpinner(
    int min, int max, int initialValue, int amountToStepBy, bool nullable, QWidget* parent)
    : InfoFieldBase(new spinner::IntegerSpinner(min, max, initialValue, amountToStepBy, nullable),
        { QStringLiteral("info-spinner") }, false, parent)
    , m_spinner(static_cast<spinner::IntegerSpinner*>(getField()))
{ }

InfoLongSpinner::InfoLongSpinner(QWidget* parent)
    : InfoFieldBase(new spinner::LongSpinner, { QStringLiteral("info-spinner") }, false, parent)
    , m_spinner(static_cast<spinner::LongSpinner*>(getField()))
{ }

InfoLongSpinner::InfoLongSpinner(
    qint64 min, qint64 max, qint64 initialValue, int amountToStepBy, bool nullable, QWidget* parent)
    : InfoFieldBase(new spinner::LongSpinner(min, max, initialValue, amountToStepBy, nullable),
        { QStringLiteral("info-spinner") }, false, parent)
    , m_spinner(static_cast<spinner::LongSpinner*>(getField()))
{ }

} // namespace orvanta::widgets::controls
