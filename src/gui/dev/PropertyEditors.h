#pragma once

#include <QtCore/QMetaProperty>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QPalette>
#include <QtWidgets/QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace orvanta::gui::dev {

// An editor of one value of a live widget, shown in a change window of the
// inspector. choiceNode() builds the controls once, showing the value of
// that moment in a text that reads back to the same value; setValue()
// applies what the controls hold and returns the failure, if any.
class ChoiceBase
{
public:
    virtual ~ChoiceBase() = default;

    // "<full type name>: <what is edited>".
    virtual QString contextLabel() const = 0;
    // A value driven by a binding cannot be set.
    virtual bool isBound() const { return false; }
    virtual QWidget* choiceNode(QWidget* parent) = 0;
    // None on success, else the reason it failed (the widget is unchanged).
    virtual std::optional<QString> setValue() = 0;

    // The editor that fits a meta-object property, or none (read-only kinds).
    static std::unique_ptr<ChoiceBase> forProperty(QWidget* widget, const QMetaProperty& property);
    // The four contents margins (top, right, bottom, left).
    static std::unique_ptr<ChoiceBase> forContentsMargins(QWidget* widget);
};

class ColorPicker;

// A line edit that accepts only what NumberText::acceptsWhileTyping accepts,
// also when the text is set by the program.
class NumberField : public QWidget
{
    Q_OBJECT

public:
    explicit NumberField(QWidget* parent = nullptr);
    QLineEdit* lineEdit() const { return m_edit; }
    QString text() const;
    void setText(const QString& text);

private:
    QLineEdit* m_edit;
    QString m_accepted;
};

// A meta-object property editor: check box, number field, text field or,
// for enumerations, a choice of their keys.
class PropertyChoice : public ChoiceBase
{
public:
    enum class Kind { Boolean, Integer, Number, Text, Enumeration };

    PropertyChoice(QWidget* widget, QMetaProperty property, Kind kind);

    QString contextLabel() const override;
    bool isBound() const override;
    QWidget* choiceNode(QWidget* parent) override;
    std::optional<QString> setValue() override;
    Kind kind() const { return m_kind; }

private:
    QPointer<QWidget> m_widget;
    QString m_typeName;
    QMetaProperty m_property;
    Kind m_kind;
    QCheckBox* m_check = nullptr;
    NumberField* m_number = nullptr;
    QLineEdit* m_text = nullptr;
    QComboBox* m_choice = nullptr;
};

// Top, right, bottom and left of the contents margins.
class InsetsChoice : public ChoiceBase
{
public:
    explicit InsetsChoice(QWidget* widget);

    QString contextLabel() const override;
    QWidget* choiceNode(QWidget* parent) override;
    std::optional<QString> setValue() override;

private:
    QPointer<QWidget> m_widget;
    QString m_typeName;
    NumberField* m_fields[4] = {};
};

// The colour of one palette role of the widget (its text: the foreground
// role), chosen with a colour picker and set on the widget's own palette.
class ColorChoice : public ChoiceBase
{
public:
    // `what` names the colour in the title ("fill").
    ColorChoice(QWidget* widget, QPalette::ColorRole role, QString what);

    QString contextLabel() const override;
    QWidget* choiceNode(QWidget* parent) override;
    std::optional<QString> setValue() override;
    ColorPicker* picker() const { return m_picker; }

private:
    QPointer<QWidget> m_widget;
    QString m_typeName;
    QPalette::ColorRole m_role;
    QString m_what;
    ColorPicker* m_picker = nullptr;
};

// The background of a widget: one colour, its background role, which the
// widget then fills itself with (a widget's background has no further
// fills, insets or images).
class BackgroundChoice : public ChoiceBase
{
public:
    explicit BackgroundChoice(QWidget* widget);

    QString contextLabel() const override;
    QWidget* choiceNode(QWidget* parent) override;
    std::optional<QString> setValue() override;
    ColorPicker* picker() const { return m_picker; }

private:
    QPointer<QWidget> m_widget;
    QString m_typeName;
    ColorPicker* m_picker = nullptr;
};

// The style classes (the list property "styleClass") edited as one text,
// the classes joined with ", ". Set splits the text at each comma, skips
// empty pieces, trims the others and re-polishes the widget, so that the
// style sheet's class rules apply at once. A piece with white space inside
// is no class name and is refused.
class ClassesChoice : public ChoiceBase
{
public:
    explicit ClassesChoice(QWidget* widget);

    QString contextLabel() const override;
    QWidget* choiceNode(QWidget* parent) override;
    std::optional<QString> setValue() override;

    // The classes of the text, or the piece that is not a class name.
    static std::variant<QStringList, QString> parse(const QString& text);

private:
    QPointer<QWidget> m_widget;
    QString m_typeName;
    QLineEdit* m_text = nullptr;
};

} // namespace orvanta::gui::dev
