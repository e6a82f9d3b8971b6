/*
 * Keeps widgets and the properties of a QObject model in step, in both directions. For each tie,
 * sideOf supplies the functions that read and show the control's value; bind then copies the
 * model's value to the control, repeats that on model changes, and writes user edits back. The
 * circle of signals ends because each direction acts only when the two values differ. Forms can be
 * tied as a whole by object name, and validation messages are followed separately as a tooltip and
 * a style property.
 */
#include "widgets/binding/PropertyBinder.h"

#include "widgets/controls/helpers/ObservedValue.h"
#include "widgets/controls/spinner/NumberSpinner.h"

#include <QtCore/QEvent>
#include <QtCore/QMetaProperty>
#include <QtCore/QPointer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

namespace orvanta::widgets::binding {

namespace {

std::optional<QMetaProperty> findProperty(QObject* model, const QByteArray& name)
{
    const QMetaObject* meta = model->metaObject();
    const int index = meta->indexOfProperty(name.constData());
    if (index < 0)
        return std::nullopt;
    return meta->property(index);
}

// What a combo box shows of the value.
enum class ComboMode { Text, Data, Index };

// The mode is chosen once, when the control is bound, and the first item's data decides between
// Data and Index. Items with data must therefore be in the combo box before the binding.
ComboMode comboMode(const QComboBox* combo, const QMetaProperty& property)
{
    if (property.metaType().id() == QMetaType::QString)
        return ComboMode::Text;
    if (combo->count() > 0 && combo->itemData(0).isValid())
        return ComboMode::Data;
    return ComboMode::Index;
}

// The control's side of one tie: how to read and write it, and when the
// user changed it.
struct ControlSide
{
    // Left empty for a control sideOf does not know; bind tests this before using the side.
    std::function<QVariant()> read;
    std::function<void(const QVariant&)> show;
    // Whether an invalid value is one the user can give (a blank number).
    bool blankIsValue = false;
};

ControlSide sideOf(QWidget* control, const QMetaProperty& property)
{
    if (auto* spinner = qobject_cast<controls::spinner::NumberSpinner*>(control)) {
        return { [spinner] {
                    const std::optional<qint64> value = spinner->getValue();
                    return value ? QVariant::fromValue(*value) : QVariant();
                },
            [spinner](const QVariant& value) {
                bool ok = false;
                // An invalid value, or one that does not convert to a number, leaves the spinner
                // blank instead of showing 0.
                const qint64 number = value.isValid() ? value.toLongLong(&ok) : 0;
                spinner->setValue(ok ? std::optional<qint64>(number) : std::nullopt);
            },
            true };
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        return { [edit] { return QVariant(edit->text()); },
            [edit](const QVariant& value) {
                // setText moves the caret to the end. Putting it back lets the user go on typing
                // in the middle when the model changes the text; if the new text is shorter than
                // the old position, the caret stays at the end.
                const int caret = edit->cursorPosition();
                edit->setText(value.toString());
                edit->setCursorPosition(caret);
            } };
    }
    if (auto* area = qobject_cast<QPlainTextEdit*>(control)) {
        return { [area] { return QVariant(area->toPlainText()); },
            [area](const QVariant& value) { area->setPlainText(value.toString()); } };
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return { [button] { return QVariant(button->isChecked()); },
            [button](const QVariant& value) { button->setChecked(value.toBool()); } };
    }
    if (auto* edit = qobject_cast<QDateTimeEdit*>(control)) {
        // The property's type decides which part of the editor is tied, so a date property never
        // receives a date with a time.
        switch (property.metaType().id()) {
        case QMetaType::QDate:
            return { [edit] { return QVariant(edit->date()); },
                [edit](const QVariant& value) { edit->setDate(value.toDate()); } };
        case QMetaType::QTime:
            return { [edit] { return QVariant(edit->time()); },
                [edit](const QVariant& value) { edit->setTime(value.toTime()); } };
        default:
            return { [edit] { return QVariant(edit->dateTime()); },
                [edit](const QVariant& value) { edit->setDateTime(value.toDateTime()); } };
        }
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        switch (comboMode(combo, property)) {
        case ComboMode::Text:
            return { [combo] { return QVariant(combo->currentText()); },
                [combo](const QVariant& value) {
                    // A fixed list can only select an existing item; text that is not in it gives
                    // index -1 and clears the selection.
                    if (combo->isEditable())
                        combo->setEditText(value.toString());
                    else
                        combo->setCurrentIndex(combo->findText(value.toString()));
                } };
        case ComboMode::Data:
            return { [combo]() -> QVariant {
                        const int index = combo->currentIndex();
                        // No selection is read as an invalid value, which bind does not write to
                        // the model.
                        return index < 0 ? QVariant() : QVariant(combo->itemData(index).toInt());
                    },
                [combo](const QVariant& value) { combo->setCurrentIndex(combo->findData(value.toInt())); } };
        // Here the property's number is the row itself, so the order of the items must match the
        // values: 2 selects the third item.
        case ComboMode::Index:
            return { [combo] { return QVariant(combo->currentIndex()); },
                [combo](const QVariant& value) { combo->setCurrentIndex(value.toInt()); } };
        }
    }
    return {};
}

// Calls the function on every edit of the control, by the user or by code.
void onEdit(QWidget* control, QObject* context, const std::function<void()>& edited)
{
    if (auto* spinner = qobject_cast<controls::spinner::NumberSpinner*>(control))
        QObject::connect(spinner, &controls::spinner::NumberSpinner::valueChanged, context, edited);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        QObject::connect(edit, &QLineEdit::textChanged, context, edited);
    else if (auto* area = qobject_cast<QPlainTextEdit*>(control))
        QObject::connect(area, &QPlainTextEdit::textChanged, context, edited);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        QObject::connect(button, &QAbstractButton::toggled, context, edited);
    else if (auto* dateTime = qobject_cast<QDateTimeEdit*>(control))
        QObject::connect(dateTime, &QDateTimeEdit::dateTimeChanged, context, edited);
    else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // Both signals are needed: typing in an editable box can change the text alone, and moving
        // between items with equal text changes only the index. When both fire for one change, the
        // second call finds equal values and writes nothing.
        QObject::connect(combo, &QComboBox::currentTextChanged, context, edited);
        QObject::connect(combo, &QComboBox::currentIndexChanged, context, edited);
    }
}

// The model's value in the control's terms: an enumeration as its number.
QVariant comparable(const QVariant& value, const QVariant& like)
{
    if (like.metaType() == value.metaType() || !like.isValid())
        return value;
    // A failed convert clears the variant it works on, so the attempt is made on a copy and the
    // original is returned. Beside a NumberSpinner, an int property holding 7 becomes a qint64 of
    // 7.
    QVariant converted = value;
    if (converted.convert(like.metaType()))
        return converted;
    return value;
}

bool bindable(QWidget* widget, const QMetaProperty& property)
{
    // Without a notify signal, later model changes could not reach the control, and without a
    // setter, edits could not reach the model.
    if (!property.isWritable() || !property.hasNotifySignal())
        return false;
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QComboBox*>(widget)
        || qobject_cast<QDateTimeEdit*>(widget) || qobject_cast<controls::spinner::NumberSpinner*>(widget))
        return true;
    auto* button = qobject_cast<QAbstractButton*>(widget);
    // A plain push button has no state to tie, so bindAll passes over it even if its name matches
    // a property.
    return button != nullptr && button->isCheckable();
}

// Watches a widget's enabled state.
class EnabledWatcher : public QObject
{
public:
    // The widget becomes the parent, so the watcher is deleted with it and needs no other owner.
    EnabledWatcher(QWidget* widget, std::function<void()> changed)
        : QObject(widget)
        , m_changed(std::move(changed))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange)
            m_changed();
        // The event is only observed; returning true would keep it from the widget.
        return false;
    }

private:
    std::function<void()> m_changed;
};

} // namespace

void PropertyBinder::bind(QWidget* control, QObject* model, const QByteArray& property)
{
    Q_ASSERT(control != nullptr && model != nullptr);
    const QByteArray name = property.isEmpty() ? control->objectName().toUtf8() : property;
    const std::optional<QMetaProperty> meta = findProperty(model, name);
    // A wrong name or an unsuitable control stops a build with assertions. Without them, the
    // checks that follow return quietly for an unknown property or control.
    Q_ASSERT_X(meta && bindable(control, *meta), "PropertyBinder::bind", name.constData());
    if (!meta)
        return;
    const ControlSide side = sideOf(control, *meta);
    if (!side.read)
        return;
    // Becomes null when the model is destroyed, so a late call of either function below does
    // nothing.
    QPointer<QObject> guardedModel(model);
    const QMetaProperty prop = *meta;
    // Model to control, when they differ.
    const auto pull = [side, guardedModel, prop] {
        if (!guardedModel)
            return;
        // Showing only a differing value leaves the caret and selection alone and stops the
        // signals from running in circles.
        const QVariant shown = side.read();
        const QVariant value = comparable(prop.read(guardedModel), shown);
        if (shown != value)
            side.show(value);
    };
    // The first copy comes before the edit connection, so filling the control does not write its
    // value back to the model.
    pull();
    follow(model, name, control, pull);
    // Control to model; a value the model did not take as given is shown again.
    onEdit(control, model, [side, guardedModel, prop, pull] {
        if (!guardedModel)
            return;
        const QVariant shown = side.read();
        // An invalid value means nothing is selected, which is not passed on; only for the number
        // spinner is blank a real entry.
        if (!shown.isValid() && !side.blankIsValue)
            return;
        if (comparable(prop.read(guardedModel), shown) != shown)
            prop.write(guardedModel, shown);
        // If the setter limits 150 to 100, the control returns to 100 here. That triggers this
        // handler once more, but both sides are then equal and nothing is written.
        pull();
    });
}

int PropertyBinder::bindAll(QWidget* form, QObject* model)
{
    int bound = 0;
    // The search covers all levels below the form, not just its direct children.
    const QList<QWidget*> children = form->findChildren<QWidget*>();
    for (QWidget* child : children) {
        const QString name = child->objectName();
        if (name.isEmpty())
            continue;
        const std::optional<QMetaProperty> meta = findProperty(model, name.toUtf8());
        // Children that match no property or cannot be tied are skipped, so the assertion in bind
        // is not reached from here. The count covers only the ties made.
        if (meta && bindable(child, *meta)) {
            bind(child, model, name.toUtf8());
            ++bound;
        }
    }
    return bound;
}

void PropertyBinder::follow(QObject* model, const QByteArray& property, QObject* context, std::function<void()> changed)
{
    // The delivered value is dropped because the callbacks read the current state themselves.
    controls::helpers::ObservedValue(model, property.constData()).watch(context, [changed](const QVariant&) {
        changed();
    });
}

void PropertyBinder::bindError(QWidget* field, QObject* model, const QByteArray& messageProperty)
{
    QPointer<QObject> guardedModel(model);
    const QByteArray name = messageProperty;
    const auto pull = [field, guardedModel, name] {
        // A disabled field shows no error, even while the model still holds a message; the watcher
        // below runs this again when the field is enabled.
        const QString text
            = field->isEnabled() && guardedModel ? guardedModel->property(name.constData()).toString() : QString();
        const bool invalid = !text.isEmpty();
        field->setToolTip(text);
        // A style sheet does not re-evaluate its property selectors when a dynamic property
        // changes, so the field is unpolished and polished again. The check limits that costly
        // step to real changes, while the tooltip is set every time.
        if (field->property("validationError").toBool() != invalid) {
            field->setProperty("validationError", invalid);
            field->style()->unpolish(field);
            field->style()->polish(field);
            field->update();
        }
    };
    follow(model, messageProperty, field, pull);
    // The message does not change when the field is enabled or disabled, so following the model
    // alone would leave the mark out of date.
    new EnabledWatcher(field, pull);
}

} // namespace orvanta::widgets::binding
