#pragma once

#include "widgets/controls/InfoTextField.h"
#include "widgets/controls/ViewablePasswordField.h"

namespace orvanta::gui::connection::properties::schemaregistry {

// A text field with an information icon whose text shows masked.
class MaskedInfoTextField : public widgets::controls::InfoTextField
{
public:
    explicit MaskedInfoTextField(QWidget* parent = nullptr)
        : InfoTextField(new widgets::controls::ViewablePasswordField, parent)
    { }
};

} // namespace orvanta::gui::connection::properties::schemaregistry
