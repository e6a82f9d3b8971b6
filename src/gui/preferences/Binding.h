#pragma once

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <functional>

namespace orvanta::gui::preferencesdialog {

// Two-way ties between a control and a view model value whose model emits
// `changed` on every change: the control takes the value now and on every
// change, and the user's edits go to the model.
template <typename Model>
void bindText(QLineEdit* field, Model* model, std::function<QString()> get, std::function<void(const QString&)> set)
{
    const auto pull = [field, get] {
        if (field->text() != get()) {
            const int caret = field->cursorPosition();
            field->setText(get());
            field->setCursorPosition(caret);
        }
    };
    pull();
    QObject::connect(model, &Model::changed, field, pull);
    QObject::connect(field, &QLineEdit::textEdited, model, [set](const QString& text) { set(text); });
}

template <typename Model>
void bindChecked(QAbstractButton* box, Model* model, std::function<bool()> get, std::function<void(bool)> set)
{
    const auto pull = [box, get] {
        if (box->isChecked() != get())
            box->setChecked(get());
    };
    pull();
    QObject::connect(model, &Model::changed, box, pull);
    QObject::connect(box, &QAbstractButton::clicked, model, [set](bool checked) { set(checked); });
}

template <typename Model>
void bindIndex(QComboBox* combo, Model* model, std::function<int()> get, std::function<void(int)> set)
{
    const auto pull = [combo, get] {
        if (combo->currentIndex() != get())
            combo->setCurrentIndex(get());
    };
    pull();
    QObject::connect(model, &Model::changed, combo, pull);
    QObject::connect(combo, &QComboBox::activated, model, [set](int index) { set(index); });
}

// Calls a function whenever the widget is enabled or disabled.
class EnabledWatcher : public QObject
{
public:
    EnabledWatcher(QWidget* widget, std::function<void()> changed)
        : QObject(widget)
        , m_changed(std::move(changed))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange) {
            m_changed();
        }
        return false;
    }

private:
    std::function<void()> m_changed;
};

// Marks a field while its model reports a problem: the message as tooltip
// and the "error" property the style sheet paints. A disabled field takes no
// input, so it carries no mark.
template <typename Model> void bindError(QWidget* field, Model* model, std::function<QString()> error)
{
    const auto pull = [field, error] {
        const QString text = field->isEnabled() ? error() : QString();
        const bool invalid = !text.isEmpty();
        field->setToolTip(text);
        if (field->property("validationError").toBool() != invalid) {
            field->setProperty("validationError", invalid);
            field->setStyleSheet(invalid ? QStringLiteral("border: 1px solid #e0464b;") : QString());
        }
    };
    pull();
    QObject::connect(model, &Model::changed, field, pull);
    new EnabledWatcher(field, pull);
}

} // namespace orvanta::gui::preferencesdialog
