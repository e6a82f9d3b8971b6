#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <functional>

class QWidget;

namespace orvanta::widgets::binding {

// Two-way ties between form controls and a view model's Qt properties, by
// name: a control binds to the property its objectName names (or the name
// given), reads it through the property and follows it through the
// property's NOTIFY signal. The control takes the value at once and after
// every change; the user's edits are written back through the property, and
// a value the model refuses or adjusts is shown again. A control is written
// only when its value differs, so an edit in progress (cursor, selection) is
// left alone.
//
// Controls and what they show: QLineEdit its text, QPlainTextEdit its plain
// text, a checkable button its check, a QComboBox the text (a QString
// property: the edit text of an editable box, else the item of that text),
// the item data (items that carry data, for an enumeration) or the index;
// a combo box is filled before it is bound; a QDateTimeEdit its date, its
// time or both (a QDate, QTime or QDateTime property); a NumberSpinner its
// number, an invalid QVariant when blank.
class PropertyBinder
{
public:
    // Binds one control; the property must exist, be writable and notify.
    static void bind(QWidget* control, QObject* model, const QByteArray& property = {});
    // Binds every control below the form whose objectName is a writable,
    // notifying property of the model; returns how many it bound.
    static int bindAll(QWidget* form, QObject* model);
    // Calls `changed` now and after every change of the property, while the
    // context lives: ObservedValue::watch on the model's property.
    static void follow(QObject* model, const QByteArray& property, QObject* context, std::function<void()> changed);
    // Marks the field while the model's text property holds a message: the
    // message as tooltip and the "validationError" property that the style
    // sheet paints in the theme's error colour. A disabled field takes no
    // input, so it carries no mark.
    static void bindError(QWidget* field, QObject* model, const QByteArray& messageProperty);
};

} // namespace orvanta::widgets::binding
