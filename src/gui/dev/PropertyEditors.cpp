/*
 * Builds small editors for values of a live widget and writes the edited value back. Factories
 * pick the editor for properties and margins; choiceNode() fills the controls from the widget's
 * current value, and setValue() later reads those same controls, so choiceNode() must have run and
 * its box must still exist. The widget is held by a QPointer, and setValue() answers its
 * disappearance with a message. Input is checked before the widget is changed. The colour editors
 * set the palette and share a helper for widgets under a style sheet, which keeps its records in
 * dynamic properties of the widget.
 */
#include "gui/dev/PropertyEditors.h"

#include "gui/dev/ColorPicker.h"
#include "gui/dev/NumberText.h"
#include "widgets/util/NodeUtils.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QProperty>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace orvanta::gui::dev {

namespace {

// The editors call this once, in their constructors, and keep the result, so their titles still
// read correctly after the widget is gone.
QString typeNameOf(const QWidget* widget)
{
    return widget ? QString::fromLatin1(widget->metaObject()->className()) : QStringLiteral("null");
}

// The returned layout has no owner yet; the caller must add it to the layout of the same parent.
// The stretch of 1 gives the control the spare width.
QHBoxLayout* row(QWidget* parent, QWidget* control)
{
    auto* layout = new QHBoxLayout;
    layout->addWidget(new QLabel(QStringLiteral("New value:"), parent));
    layout->addWidget(control, 1);
    return layout;
}

} // namespace

NumberField::NumberField(QWidget* parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    m_edit->setMaximumWidth(160);
    // Typed and set texts alike.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (NumberText::acceptsWhileTyping(text)) {
            m_accepted = text;
        } else {
            // Read the cursor before setText(), which moves it to the end. With "12" accepted and
            // "12x" typed, the cursor goes from 3 back to 2. Restoring the text fires textChanged
            // again, but m_accepted passes the filter, so the nested call ends there.
            const int cursor = m_edit->cursorPosition();
            m_edit->setText(m_accepted);
            m_edit->setCursorPosition(std::min(cursor, int(m_accepted.size())));
        }
    });
}

QString NumberField::text() const
{
    return m_edit->text();
}

void NumberField::setText(const QString& text)
{
    // Whatever NumberText writes is accepted; anything else leaves the field empty.
    m_accepted = NumberText::acceptsWhileTyping(text) ? text : QString();
    // m_accepted is set before this line because the change handler runs during it and falls back
    // on that value.
    m_edit->setText(m_accepted);
}

std::unique_ptr<ChoiceBase> ChoiceBase::forProperty(QWidget* widget, const QMetaProperty& property)
{
    if (!widget || !property.isWritable())
        return nullptr;
    // This comes before the switch, which looks at plain types. Flags are left out since a box
    // with a single choice cannot show several keys set at once.
    if (property.isEnumType() && !property.isFlagType())
        return std::make_unique<PropertyChoice>(widget, property, PropertyChoice::Kind::Enumeration);
    switch (property.metaType().id()) {
    case QMetaType::Bool:
        return std::make_unique<PropertyChoice>(widget, property, PropertyChoice::Kind::Boolean);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // The integer types share one kind; setValue() converts the number back to the type the
        // property declares.
        return std::make_unique<PropertyChoice>(widget, property, PropertyChoice::Kind::Integer);
    case QMetaType::Double:
    case QMetaType::Float:
        return std::make_unique<PropertyChoice>(widget, property, PropertyChoice::Kind::Number);
    case QMetaType::QString:
        return std::make_unique<PropertyChoice>(widget, property, PropertyChoice::Kind::Text);
    default:
        return nullptr;
    }
}

std::unique_ptr<ChoiceBase> ChoiceBase::forContentsMargins(QWidget* widget)
{
    return widget ? std::make_unique<InsetsChoice>(widget) : nullptr;
}

PropertyChoice::PropertyChoice(QWidget* widget, QMetaProperty property, Kind kind)
    : m_widget(widget)
    , m_typeName(typeNameOf(widget))
    , m_property(property)
    , m_kind(kind)
{ }

QString PropertyChoice::contextLabel() const
{
    return m_typeName + QStringLiteral(": ") + QString::fromLatin1(m_property.name());
}

bool PropertyChoice::isBound() const
{
    // Asking for the bindable needs a live widget and a property that supports bindings; without
    // either, the value counts as not bound.
    return m_widget && m_property.isBindable() && m_property.bindable(m_widget).hasBinding();
}

// Creates just the control for m_kind; the other control pointers stay null, and setValue()
// switches on the same kind. The box owns the controls, so the pointers hold as long as it lives.
// With the widget gone, the value is invalid and the controls start unchecked or empty.
QWidget* PropertyChoice::choiceNode(QWidget* parent)
{
    auto* box = new QWidget(parent);
    const QVariant value = m_widget ? m_property.read(m_widget) : QVariant();
    QWidget* control = nullptr;
    switch (m_kind) {
    case Kind::Boolean:
        m_check = new QCheckBox(box);
        m_check->setChecked(value.toBool());
        control = m_check;
        break;
    case Kind::Integer:
        m_number = new NumberField(box);
        m_number->setText(value.isValid() ? value.toString() : QString());
        control = m_number;
        break;
    case Kind::Number:
        m_number = new NumberField(box);
        m_number->setText(value.isValid() ? NumberText::numberText(value.toDouble()) : QString());
        control = m_number;
        break;
    case Kind::Text:
        m_text = new QLineEdit(box);
        m_text->setMinimumWidth(350);
        // No value reads as empty text, never as the word "null".
        m_text->setText(value.toString());
        control = m_text;
        break;
    case Kind::Enumeration: {
        m_choice = new QComboBox(box);
        const QMetaEnum meta = m_property.enumerator();
        for (int i = 0; i < meta.keyCount(); ++i) {
            // The number is stored with the key, so setValue() can take it from currentData()
            // without looking the key up again.
            m_choice->addItem(QString::fromLatin1(meta.key(i)), meta.value(i));
        }
        // A value without a key gives index -1 and an empty choice. If the user leaves it so,
        // currentData() is invalid and setValue() reports that the value does not fit. Of two keys
        // with the same number, the first is shown.
        m_choice->setCurrentIndex(m_choice->findData(value.toInt()));
        control = m_choice;
        break;
    }
    }
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(row(box, control));
    return box;
}

std::optional<QString> PropertyChoice::setValue()
{
    if (!m_widget)
        return QStringLiteral("The widget no longer exists");
    QVariant value;
    switch (m_kind) {
    case Kind::Boolean:
        value = m_check->isChecked();
        break;
    case Kind::Integer: {
        bool ok = false;
        const qlonglong number = m_number->text().trimmed().toLongLong(&ok);
        // The field's filter also lets "", "1.5" and "1e3" through, since it serves fractional
        // numbers too; they are refused here.
        if (!ok)
            return QStringLiteral("Not a whole number: \"%1\"").arg(m_number->text());
        value = number;
        break;
    }
    case Kind::Number: {
        // NaN and the infinities are valid input for a floating-point property, unlike for
        // margins.
        const std::optional<double> number = NumberText::parse(m_number->text());
        if (!number)
            return QStringLiteral("Not a number: \"%1\"").arg(m_number->text());
        value = *number;
        break;
    }
    case Kind::Text:
        value = m_text->text();
        break;
    case Kind::Enumeration:
        value = m_choice->currentData();
        break;
    }
    // Changes the variant in place from what the control delivered, for instance qlonglong or
    // double, to the property's declared type. It fails when there is no such conversion, before
    // anything is written.
    if (!value.convert(m_property.metaType()))
        return QStringLiteral("The value does not fit %1").arg(QString::fromLatin1(m_property.typeName()));
    if (!m_property.write(m_widget, value))
        return QStringLiteral("Could not set %1").arg(QString::fromLatin1(m_property.name()));
    return std::nullopt;
}

InsetsChoice::InsetsChoice(QWidget* widget)
    : m_widget(widget)
    , m_typeName(typeNameOf(widget))
{ }

QString InsetsChoice::contextLabel() const
{
    return m_typeName + QStringLiteral(": padding");
}

QWidget* InsetsChoice::choiceNode(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* form = new QFormLayout(box);
    const QMargins margins = m_widget ? m_widget->contentsMargins() : QMargins();
    // Values, labels and m_fields share one index: 0 top, 1 right, 2 bottom, 3 left. setValue()
    // relies on this order.
    const int values[4] = { margins.top(), margins.right(), margins.bottom(), margins.left() };
    const char* names[4] = { "Padding top:", "Padding right:", "Padding bottom:", "Padding left:" };
    for (int i = 0; i < 4; ++i) {
        m_fields[i] = new NumberField(box);
        m_fields[i]->setText(NumberText::numberText(values[i]));
        form->addRow(QString::fromLatin1(names[i]), m_fields[i]);
    }
    return box;
}

std::optional<QString> InsetsChoice::setValue()
{
    if (!m_widget)
        return QStringLiteral("The widget no longer exists");
    // All four fields are read before the margins are set, so one bad field leaves the widget as
    // it was.
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> number = NumberText::parse(m_fields[i]->text());
        // parse() also accepts "NaN" and "Infinity", which cannot be rounded to a pixel count.
        if (!number || !std::isfinite(*number))
            return QStringLiteral("Not a number: \"%1\"").arg(m_fields[i]->text());
        // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        values[i] = int(std::lround(*number));
    }
    // Qt wants left, top, right, bottom. Fields holding 1, 2, 3, 4 are therefore passed as 4, 1,
    // 2, 3.
    m_widget->setContentsMargins(values[3], values[0], values[1], values[2]);
    return std::nullopt;
}

namespace {

// Returns the type of setValue(), so that callers can pass the message straight on.
std::optional<QString> notAColour(const ColorPicker* picker)
{
    return QStringLiteral("Not a colour: \"%1\" (write 0xrrggbbaa, #rrggbb or a colour name)")
        .arg(picker->textField()->text());
}

// The picker is handed back through the reference into the caller's member, while the box owns it.
QWidget* pickerRow(QWidget* parent, const QString& label, ColorPicker*& picker, const QColor& initial)
{
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(new QLabel(label, box));
    picker = new ColorPicker(box);
    picker->setColor(initial);
    layout->addWidget(picker, 1);
    return box;
}

// Where a style sheet colours the widget, the sheet's colours are painted,
// not its palette's: the colour then goes into the widget's own sheet as
// well, in a rule that matches it alone, after the text the sheet had.
void paintThroughStyleSheet(QWidget* widget, const char* declaration, const QColor& colour)
{
    if (!widget->testAttribute(Qt::WA_StyleSheet))
        return;
    constexpr const char* kOwnSheet = "devInspectorOwnSheet";
    constexpr const char* kColours = "devInspectorColours";
    constexpr const char* kMarked = "devInspectorPainted";
    // The sheet is saved once, before the first rule is added. Later calls build on this saved
    // text, so rules do not pile up. The test is for presence, because a widget without a sheet
    // stores an empty but valid string.
    if (!widget->property(kOwnSheet).isValid())
        widget->setProperty(kOwnSheet, widget->styleSheet());
    // The colours set so far are kept by declaration: a new text colour replaces the previous one
    // and leaves the background colour in place. As they live on the widget, separate editors add
    // to the same map.
    QVariantMap colours = widget->property(kColours).toMap();
    colours.insert(QString::fromLatin1(declaration),
        QStringLiteral("rgba(%1, %2, %3, %4)")
            .arg(colour.red())
            .arg(colour.green())
            .arg(colour.blue())
            .arg(colour.alpha()));
    widget->setProperty(kColours, colours);
    // The rule selects by this mark. A sheet also reaches child widgets, and those without the
    // mark are not matched.
    widget->setProperty(kMarked, true);
    QString rule;
    for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        rule += it.key() + QStringLiteral(": ") + it.value().toString() + QStringLiteral("; ");
    // A sheet of bare declarations is read as a rule for every widget.
    QString own = widget->property(kOwnSheet).toString();
    // Bare declarations cannot stand in front of a rule with a selector, so "margin: 2px" becomes
    // "* { margin: 2px }" first.
    if (!own.trimmed().isEmpty() && !own.contains(u'{'))
        own = QStringLiteral("* { ") + own + QStringLiteral(" }");
    // arg() applies to the literal alone, so percent signs in the widget's own text stay as they
    // are. A red text colour adds *[devInspectorPainted="true"] { color: rgba(255, 0, 0, 255); }.
    widget->setStyleSheet(own + QStringLiteral("\n*[%1=\"true\"] { %2}").arg(QString::fromLatin1(kMarked), rule));
}

} // namespace

ColorChoice::ColorChoice(QWidget* widget, QPalette::ColorRole role, QString what)
    : m_widget(widget)
    , m_typeName(typeNameOf(widget))
    , m_role(role)
    , m_what(std::move(what))
{ }

QString ColorChoice::contextLabel() const
{
    return m_typeName + QStringLiteral(": ") + m_what;
}

QWidget* ColorChoice::choiceNode(QWidget* parent)
{
    return pickerRow(parent, QStringLiteral("New value:"), m_picker,
        m_widget ? m_widget->palette().color(m_role) : QColor(Qt::white));
}

std::optional<QString> ColorChoice::setValue()
{
    if (!m_widget)
        return QStringLiteral("The widget no longer exists");
    const std::optional<QColor> colour = m_picker->color();
    if (!colour)
        return notAColour(m_picker);
    QPalette palette = m_widget->palette();
    // Without a colour group, setColor() covers active, inactive and disabled alike.
    palette.setColor(m_role, *colour);
    m_widget->setPalette(palette);
    // On a widget whose background role is Window, editing Window writes "background-color" and
    // editing WindowText writes "color".
    paintThroughStyleSheet(m_widget, m_role == m_widget->backgroundRole() ? "background-color" : "color", *colour);
    return std::nullopt;
}

BackgroundChoice::BackgroundChoice(QWidget* widget)
    : m_widget(widget)
    , m_typeName(typeNameOf(widget))
{ }

QString BackgroundChoice::contextLabel() const
{
    return m_typeName + QStringLiteral(": background");
}

QWidget* BackgroundChoice::choiceNode(QWidget* parent)
{
    return pickerRow(parent, QStringLiteral("Background fill 1 color:"), m_picker,
        m_widget ? m_widget->palette().color(m_widget->backgroundRole()) : QColor(Qt::white));
}

std::optional<QString> BackgroundChoice::setValue()
{
    if (!m_widget)
        return QStringLiteral("The widget no longer exists");
    const std::optional<QColor> colour = m_picker->color();
    if (!colour)
        return notAColour(m_picker);
    QPalette palette = m_widget->palette();
    // The role is asked for at each use and not stored, because a widget without an explicit one
    // inherits it from its parent.
    palette.setColor(m_widget->backgroundRole(), *colour);
    m_widget->setPalette(palette);
    // A child widget paints no background of its own unless told to.
    m_widget->setAutoFillBackground(true);
    paintThroughStyleSheet(m_widget, "background-color", *colour);
    return std::nullopt;
}

ClassesChoice::ClassesChoice(QWidget* widget)
    : m_widget(widget)
    , m_typeName(typeNameOf(widget))
{ }

QString ClassesChoice::contextLabel() const
{
    return m_typeName + QStringLiteral(": classes");
}

QWidget* ClassesChoice::choiceNode(QWidget* parent)
{
    auto* box = new QWidget(parent);
    m_text = new QLineEdit(box);
    m_text->setMinimumWidth(350);
    // The joined text goes back through parse() unchanged in meaning, as that splits at commas and
    // trims the blanks.
    m_text->setText(m_widget ? widgets::util::NodeUtils::styleClasses(m_widget).join(QStringLiteral(", ")) : QString());
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(row(box, m_text));
    return box;
}

// Stops at the first bad piece and returns its message in place of the list. "a, ,b" gives a and
// b; "a, b c" fails on "b c". Empty text gives an empty list, which clears the classes, and
// duplicates are kept.
std::variant<QStringList, QString> ClassesChoice::parse(const QString& text)
{
    QStringList classes;
    for (const QString& piece : text.split(u',')) {
        const QString name = piece.trimmed();
        if (name.isEmpty())
            continue;
        if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.isSpace(); }))
            return QStringLiteral("Not a style class: \"%1\" (separate classes with commas)").arg(name);
        classes << name;
    }
    return classes;
}

std::optional<QString> ClassesChoice::setValue()
{
    if (!m_widget)
        return QStringLiteral("The widget no longer exists");
    const auto parsed = parse(m_text->text());
    // Returning here leaves the old classes and the current styling in place.
    if (const auto* failure = std::get_if<QString>(&parsed))
        return *failure;
    m_widget->setProperty("styleClass", std::get<QStringList>(parsed));
    // Qt does not match style sheet rules anew when a property changes. Unpolishing drops the old
    // result and polishing works out the new one, so both must follow setProperty(), in this
    // order.
    m_widget->style()->unpolish(m_widget);
    m_widget->style()->polish(m_widget);
    m_widget->update();
    return std::nullopt;
}

} // namespace orvanta::gui::dev
