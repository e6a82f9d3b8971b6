#pragma once

#include "gui/connection/properties/PropertiesTabViewModel.h"
#include "widgets/validation/Validator.h"

#include <QtCore/QObject>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <functional>
#include <optional>

// Two-way bindings of the properties tabs' controls to their view models: the
// control starts with the view model's value, every edit goes to the view
// model's setter and every later change of the view model reaches the control.
// A control is written only when its value differs, so an edit in progress
// (cursor, selection) is left alone.
namespace orvanta::gui::connection::properties::binding {

template <typename Model, typename Signal>
void bindText(
    QLineEdit* edit, Model* model, QString (Model::*get)() const, void (Model::*set)(const QString&), Signal changed)
{
    edit->setText((model->*get)());
    QObject::connect(edit, &QLineEdit::textChanged, model, [model, set](const QString& text) { (model->*set)(text); });
    QObject::connect(model, changed, edit, [edit, model, get] {
        const QString value = (model->*get)();
        if (edit->text() != value) {
            edit->setText(value);
        }
    });
}

template <typename Model, typename Signal>
void bindText(QPlainTextEdit* edit, Model* model, QString (Model::*get)() const, void (Model::*set)(const QString&),
    Signal changed)
{
    edit->setPlainText((model->*get)());
    QObject::connect(
        edit, &QPlainTextEdit::textChanged, model, [edit, model, set] { (model->*set)(edit->toPlainText()); });
    QObject::connect(model, changed, edit, [edit, model, get] {
        const QString value = (model->*get)();
        if (edit->toPlainText() != value) {
            edit->setPlainText(value);
        }
    });
}

// The edit text of an editable combo box (an item chosen or a text typed).
template <typename Model, typename Signal>
void bindEditText(
    QComboBox* combo, Model* model, QString (Model::*get)() const, void (Model::*set)(const QString&), Signal changed)
{
    combo->setEditText((model->*get)());
    QObject::connect(
        combo, &QComboBox::currentTextChanged, model, [model, set](const QString& text) { (model->*set)(text); });
    QObject::connect(model, changed, combo, [combo, model, get] {
        const QString value = (model->*get)();
        if (combo->currentText() != value) {
            combo->setEditText(value);
        }
    });
}

template <typename Model, typename Signal>
void bindChecked(
    QAbstractButton* button, Model* model, bool (Model::*get)() const, void (Model::*set)(bool), Signal changed)
{
    button->setChecked((model->*get)());
    QObject::connect(button, &QAbstractButton::toggled, model, [model, set](bool on) { (model->*set)(on); });
    QObject::connect(model, changed, button, [button, model, get] {
        const bool value = (model->*get)();
        if (button->isChecked() != value) {
            button->setChecked(value);
        }
    });
}

// A combo box whose items carry the values of an enumeration as their data.
template <typename Model, typename Enum, typename Signal>
void bindChoice(QComboBox* combo, Model* model, Enum (Model::*get)() const, void (Model::*set)(Enum), Signal changed)
{
    const auto show = [combo, model, get] {
        const int index = combo->findData(int((model->*get)()));
        if (combo->currentIndex() != index) {
            combo->setCurrentIndex(index);
        }
    };
    show();
    QObject::connect(combo, &QComboBox::currentIndexChanged, model, [combo, model, set](int index) {
        if (index >= 0) {
            (model->*set)(Enum(combo->itemData(index).toInt()));
        }
    });
    QObject::connect(model, changed, combo, show);
}

// A validator that holds the message the view model gives for one field, for
// the field's marker; it follows every change of the tab's validity.
inline widgets::validation::Validator* following(
    PropertiesTabViewModel* model, std::function<std::optional<QString>()> message, QObject* parent)
{
    return widgets::validation::Validator::watching(
        model, &PropertiesTabViewModel::validationChanged,
        [message = std::move(message)]() -> std::optional<widgets::validation::ValidationMessage> {
            if (const auto text = message()) {
                return widgets::validation::ValidationMessage { *text };
            }
            return std::nullopt;
        },
        parent);
}

} // namespace orvanta::gui::connection::properties::binding
