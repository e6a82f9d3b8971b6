#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

class QObject;
class QWidget;

namespace orvanta::widgets::controls::form {

// Settings of form fields written in .ui files. A field's own properties
// (those Qt knows) are set by uic; the settings of the information fields
// (textContentForInfoPopOver, fieldPrefWidth, promptText on a wrapping field,
// the spinners' min, max, initialValue, amountToStepBy and nullable, ...) are
// written as dynamic properties (stdset="0") and handed by apply() to the
// field's setter of the same name (setTextContentForInfoPopOver(...)), a slot
// or Q_INVOKABLE method, with the value converted to the setter's type: a
// whole number in the file fills a double width. A dynamic "styleClass" is
// left to the style sheets. Call apply() after setupUi.
class FormFieldProperties
{
public:
    // Applies the settings of the widget and all its descendants; returns the
    // "object.setting" pairs that found no setter (each logged as a warning).
    static QStringList apply(QWidget* root);
    // One setting; false when the object has no setter for it or the value
    // does not convert to the setter's type.
    static bool applyOne(QObject* object, const QByteArray& name, const QVariant& value);
    static QByteArray setterName(const QByteArray& setting);
};

} // namespace orvanta::widgets::controls::form
