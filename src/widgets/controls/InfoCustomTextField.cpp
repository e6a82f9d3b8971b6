/*
 * Hands a custom text field to the InfoTextField constructor, which does the layout and signals.
 */
#include "widgets/controls/InfoCustomTextField.h"

namespace orvanta::widgets::controls {

InfoCustomTextField::InfoCustomTextField(bool clearable, QWidget* parent)
    : InfoTextField(new CustomTextField(clearable), parent)
{ }

} // namespace orvanta::widgets::controls
