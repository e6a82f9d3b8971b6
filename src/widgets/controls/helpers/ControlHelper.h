#pragma once

#include "widgets/controls/helpers/NumberTextFormatter.h"
#include "widgets/controls/helpers/ObservedValue.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QWidget>
#include <functional>
#include <initializer_list>

namespace orvanta::widgets::controls::helpers {

// Wiring of form fields, optional form parts and dialog buttons.
class ControlHelper
{
public:
    // A new filter for a whole-number field; install it with setValidator.
    static NumberTextFormatter* getNumberTextFormatter(qint64 min, qint64 max, QObject* parent = nullptr);

    // Shows the widget while `shown` holds and hides it otherwise; a hidden
    // widget gives up its room in the layout. Follows later changes.
    static void bindManagedVisible(QWidget* widget, const ObservedValue& shown);
    static void manageVisible(bool show, std::initializer_list<QWidget*> widgets);

    // The button of the box runs the action and no longer closes the dialog
    // (its accept, reject or clicked handling is taken off); other buttons keep theirs.
    static void setAction(
        QDialogButtonBox* box, QDialogButtonBox::StandardButton buttonType, std::function<void()> action);
};

} // namespace orvanta::widgets::controls::helpers
