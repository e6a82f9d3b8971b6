#pragma once

#include "widgets/controls/CustomTextField.h"
#include "widgets/controls/InfoTextField.h"

namespace orvanta::widgets::controls {

// A text field with widgets at its edges (a clearable one when asked) and an
// information icon ("info-textfield").
class InfoCustomTextField : public InfoTextField
{
    Q_OBJECT

public:
    explicit InfoCustomTextField(QWidget* parent = nullptr)
        : InfoCustomTextField(false, parent)
    { }
    explicit InfoCustomTextField(bool clearable, QWidget* parent = nullptr);

    CustomTextField* getCustomTextField() const { return static_cast<CustomTextField*>(getTextField()); }
    QWidget* getRight() const { return getCustomTextField()->getRight(); }
    void setRight(QWidget* widget) { getCustomTextField()->setRight(widget); }
};

} // namespace orvanta::widgets::controls
