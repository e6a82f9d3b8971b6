/*
 * Compares form fields that uic builds from a view file with the same fields built in code, and
 * checks that their properties, change signals and handlers agree with the Qt controls they wrap.
 * Two tests run setupUi on a plain QWidget and inspect the result, a table-driven one reaches
 * fields by name through the meta-object system, and the others drive single fields with simulated
 * keys, clicks and setter calls. The spinner helpers boil a spinner down to a comparable value,
 * but change the spinner while doing so, which fixes the order of the checks around them. No
 * widget is shared between tests.
 */
#include "ui_InfoFieldsForm.h"
#include "widgets/controls/FileChooserTextField.h"
#include "widgets/controls/InfoButton.h"
#include "widgets/controls/InfoCheckBoxField.h"
#include "widgets/controls/InfoComboBox.h"
#include "widgets/controls/InfoCustomTextField.h"
#include "widgets/controls/InfoIntegerSpinner.h"
#include "widgets/controls/InfoLabel.h"
#include "widgets/controls/InfoTextArea.h"
#include "widgets/controls/InfoTextField.h"

#include <QtCore/QMetaProperty>
#include <QtGui/QRegularExpressionValidator>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>
#include <optional>

using orvanta::widgets::controls::spinner::NumberSpinner;

namespace {

// Finds the line edit by type among the spinner's descendants, at whatever depth. The result is
// null when there is none, and the callers use it unchecked, so a spinner passed here must contain
// a QLineEdit.
QLineEdit* editorOf(NumberSpinner* spinner)
{
    return spinner->findChild<QLineEdit*>();
}

// What a user meets in a spinner: value, range, step, whether an empty text
// is no value, and which typed texts the editor takes.
struct SpinnerBehaviour
{
    // An empty optional means the spinner has no value, which is different from zero.
    std::optional<qint64> value;
    qint64 min;
    qint64 max;
    // Shows the step size indirectly: the value before the step is known, so two spinners that
    // agree on both also agree on the distance moved.
    std::optional<qint64> afterStepUp;
    // Empty for a spinner that takes a blank text as no value; otherwise the value left from the
    // step before, not the starting one.
    std::optional<qint64> afterClear;
    // True for a text that is acceptable and also for one that is merely unfinished, as both may
    // stand in the editor.
    bool takesMinus;
    // The defaulted comparison covers the members one by one, so a member added to the struct
    // joins the test without further code.
    bool operator==(const SpinnerBehaviour&) const = default;
};

// Leaves the spinner changed: it has been stepped once and its text cleared. Checks on the
// starting value must come before this call, and a second call on the same spinner starts from a
// different state.
SpinnerBehaviour behaviourOf(NumberSpinner* spinner)
{
    SpinnerBehaviour b;
    // Read before the step and the clearing below, which both act on the value.
    b.value = spinner->getValue();
    b.min = spinner->getValueFactory()->getMin();
    b.max = spinner->getValueFactory()->getMax();
    QString minus = QStringLiteral("-5");
    // The caret stands behind both characters of "-5", as it would after typing them.
    int position = 2;
    b.takesMinus = spinner->validate(minus, position) != QValidator::Invalid;
    spinner->stepBy(1);
    b.afterStepUp = spinner->getValue();
    // Clearing the editor changes its text; commitValue then has the spinner judge that text.
    // Without the commit the value read next might still be the one from the step.
    editorOf(spinner)->clear();
    spinner->commitValue();
    b.afterClear = spinner->getValue();
    return b;
}

} // namespace

// QTEST_MAIN runs the private slots as tests. The one whose name ends in _data is not a test
// itself but fills the table for the slot of the same name.
class InfoFieldsInViewFilesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The real fields placed by a .ui file (parent-only constructor, then the
    // setters uic calls in file order) behave as made with the constructor.
    void viewFileFieldsMatchTheirConstructors()
    {
        using namespace orvanta::widgets::controls;
        // The form owns the widgets that setupUi creates, while ui holds plain pointers to them,
        // so ui must not be used once the form is gone.
        QWidget form;
        Ui::InfoFieldsForm ui;
        ui.setupUi(&form);

        // The file sets the initial value before the range: outside it, the
        // value starts at min as with the constructor.
        InfoIntegerSpinner partitions(1, 10000, 20000, 5, true);
        // 20000 lies above the max of 10000, and the value becomes 1, not the nearer bound. The
        // same start is given to the constructor, whose spinner is compared further down.
        QCOMPARE(ui.partitions->getSpinner()->getValue(), std::optional<qint64>(1));
        QCOMPARE(editorOf(ui.partitions->getSpinner())->placeholderText(), QStringLiteral("Blank for default"));
        QCOMPARE(ui.partitions->getTextContentForInfoPopOver(), QStringLiteral("The number of partitions"));
        QVERIFY(ui.partitions->isContentPresent());
        QCOMPARE(ui.partitions->getAmountToStepBy(), 5);
        QVERIFY(ui.partitions->isNullable());
        // Stands after the checks above because it steps and clears both spinners. The two calls
        // may run in either order, since each touches its own spinner.
        QVERIFY(behaviourOf(ui.partitions->getSpinner()) == behaviourOf(partitions.getSpinner()));

        InfoLongSpinner retention(-1, 2000000000, 604800000, 43200000, false);
        // 604800000 lies between -1 and 2000000000, so here the start is kept as given.
        QCOMPARE(ui.retention->getSpinner()->getValue(), std::optional<qint64>(604800000));
        // Also prepares the next check: it leaves the editor of the form's spinner cleared and
        // committed, so a value found afterwards has survived an empty text.
        QVERIFY(behaviourOf(ui.retention->getSpinner()) == behaviourOf(retention.getSpinner()));
        // Not nullable: an empty text keeps the value.
        QVERIFY(ui.retention->getSpinner()->getValue().has_value());

        QCOMPARE(ui.button->getText(), QStringLiteral("Export"));
        QCOMPARE(ui.button->getTextContentForInfoPopOver(), QStringLiteral("Writes the list to a file"));
        QCOMPARE(ui.check->getCheckBox()->text(), QStringLiteral("Use proxy"));
        QVERIFY(ui.check->getCheckBox()->isChecked());
        QCOMPARE(ui.label->getLabel()->text(), QStringLiteral("Bootstrap servers"));
        QCOMPARE(ui.custom->getTextField()->placeholderText(), QStringLiteral("Filter"));
        // The same 250 is checked twice, as the whole-pixel minimum width of the wrapped line edit
        // and as the floating-point width the field reports.
        QCOMPARE(ui.text->getTextField()->minimumWidth(), 250);
        QCOMPARE(ui.text->getFieldPrefWidth(), 250.0);
    }

    // What uic set through the fields' properties is what their getters and
    // the wrapped controls show.
    void viewFilePropertiesReachTheWrappedControls()
    {
        using namespace orvanta::widgets::controls;
        QWidget form;
        Ui::InfoFieldsForm ui;
        ui.setupUi(&form);

        // Reading by name goes through the meta-object. A name the class does not declare gives an
        // invalid QVariant, which turns into an empty string and fails the comparison.
        QCOMPARE(ui.button->property("text").toString(), QStringLiteral("Export"));
        QCOMPARE(ui.button->getAlignment(), Qt::AlignRight | Qt::AlignVCenter);
        // The getter could answer from a stored copy, so the layout that places the children is
        // asked as well.
        QCOMPARE(ui.button->layout()->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(ui.check->property("selected").toBool(), true);
        QCOMPARE(ui.combo->getComboBox()->placeholderText(), QStringLiteral("Choose a serde"));
        QCOMPARE(ui.combo->property("promptText").toString(), QStringLiteral("Choose a serde"));
        QCOMPARE(ui.area->getTextArea()->toPlainText(), QStringLiteral("first line"));
        QCOMPARE(ui.area->getTextArea()->placeholderText(), QStringLiteral("The message"));
        // The height is asked of the field itself, not of the text edit inside it.
        QCOMPARE(ui.area->minimumHeight(), 120);
        QCOMPARE(ui.label->property("text").toString(), QStringLiteral("Bootstrap servers"));
        QCOMPARE(ui.custom->property("promptText").toString(), QStringLiteral("Filter"));
        QCOMPARE(editorOf(ui.offset->getSpinner())->placeholderText(), QStringLiteral("Latest"));
        QVERIFY(ui.offset->isNullable());
        // A width from the file, whole or not, is the wrapped control's preferred width.
        QCOMPARE(ui.text->property("fieldPrefWidth").toDouble(), 250.0);
        QCOMPARE(ui.wide->getFieldPrefWidth(), 312.5);
        // Minimum widths are whole pixels, so 312.5 becomes 313 on the line edit while the field's
        // own getter above still gives 312.5.
        QCOMPARE(ui.wide->getTextField()->minimumWidth(), 313);
        // The style sheets' class is left as it is.
        QCOMPARE(ui.styled->property("styleClass").toString(), QStringLiteral("header-label"));
    }

    // Every change signal of the fields' properties fires once per change,
    // not when a setter is given the value the field already has.
    void changeSignalsFireOncePerChange_data()
    {
        using namespace orvanta::widgets::controls;
        // The column types have to match what the rows stream in and what QFETCH names later. In a
        // new row, "first" must differ from the value a fresh field starts with, or setting it
        // would be no change and the expected first signal would not come.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<QVariant>("second");
        // A bare literal is stored as a QString by QTestData, whereas the property name and the
        // values are wrapped to match their QByteArray and QVariant columns.
        QTest::newRow("button text") << "InfoButton" << QByteArray("text") << QVariant("Export") << QVariant("Import");
        QTest::newRow("check text") << "InfoCheckBoxField" << QByteArray("text") << QVariant("On") << QVariant("Off");
        // True comes first because a new check box is unchecked; false would change nothing.
        QTest::newRow("check selected") << "InfoCheckBoxField" << QByteArray("selected") << QVariant(true)
                                        << QVariant(false);
        QTest::newRow("combo prompt") << "InfoComboBox" << QByteArray("promptText") << QVariant("a") << QVariant("b");
        QTest::newRow("custom text") << "InfoCustomTextField" << QByteArray("text") << QVariant("a") << QVariant("b");
        QTest::newRow("custom prompt") << "InfoCustomTextField" << QByteArray("promptText") << QVariant("a")
                                       << QVariant("b");
        QTest::newRow("text text") << "InfoTextField" << QByteArray("text") << QVariant("a") << QVariant("b");
        QTest::newRow("text prompt") << "InfoTextField" << QByteArray("promptText") << QVariant("a") << QVariant("b");
        // The line break checks that a text of several lines comes back from the text edit
        // unchanged.
        QTest::newRow("area text") << "InfoTextArea" << QByteArray("text") << QVariant("a\nb") << QVariant("c");
        QTest::newRow("area prompt") << "InfoTextArea" << QByteArray("promptText") << QVariant("a") << QVariant("b");
        QTest::newRow("label text") << "InfoLabel" << QByteArray("text") << QVariant("a") << QVariant("b");
        QTest::newRow("int prompt") << "InfoIntegerSpinner" << QByteArray("promptText") << QVariant("a")
                                    << QVariant("b");
        QTest::newRow("long prompt") << "InfoLongSpinner" << QByteArray("promptText") << QVariant("a") << QVariant("b");
        QTest::newRow("file path") << "FileChooserTextField" << QByteArray("filePath") << QVariant("/tmp/a")
                                   << QVariant("/tmp/b");
    }

    // Handles the field purely as a QWidget with named properties. A row for another property of a
    // listed class needs no change here; a row for a new class needs an entry in the map of
    // makers.
    void changeSignalsFireOncePerChange()
    {
        using namespace orvanta::widgets::controls;
        QFETCH(QString, field);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, first);
        QFETCH(QVariant, second);
        // Holds functions rather than widgets, so a row builds just the field it names. A name
        // missing from the map makes at() throw std::out_of_range.
        const std::map<QString, std::function<QWidget*()>> makers {
            { "InfoButton", [] { return new InfoButton; } },
            { "InfoCheckBoxField", [] { return new InfoCheckBoxField; } },
            { "InfoComboBox", [] { return new InfoComboBox; } },
            { "InfoCustomTextField", [] { return new InfoCustomTextField; } },
            { "InfoTextField", [] { return new InfoTextField; } },
            { "InfoTextArea", [] { return new InfoTextArea; } },
            { "InfoLabel", [] { return new InfoLabel; } },
            { "InfoIntegerSpinner", [] { return new InfoIntegerSpinner; } },
            { "InfoLongSpinner", [] { return new InfoLongSpinner; } },
            { "FileChooserTextField", [] { return new FileChooserTextField; } },
        };
        // The field is made without a parent, so the unique_ptr is its sole owner.
        const std::unique_ptr<QWidget> widget(makers.at(field)());
        const QMetaObject* meta = widget->metaObject();
        // For an unknown name indexOfProperty gives -1 and property() an invalid QMetaProperty.
        // That one has no notify signal, so a misspelled row stops at the next check.
        const QMetaProperty metaProperty = meta->property(meta->indexOfProperty(property.constData()));
        QVERIFY2(metaProperty.hasNotifySignal(), "the property has no change signal");
        // The spy must exist before the first setProperty, as it records only what is emitted
        // after it connects.
        QSignalSpy changes(widget.get(), metaProperty.notifySignal());

        // setProperty returns false for an undeclared name, which it would store as a dynamic
        // property, so the return value is checked too.
        QVERIFY(widget->setProperty(property.constData(), first));
        QCOMPARE(widget->property(property.constData()), first);
        QCOMPARE(changes.size(), 1);
        // Same value again: the count has to stay at 1.
        QVERIFY(widget->setProperty(property.constData(), first));
        QCOMPARE(changes.size(), 1);
        QVERIFY(widget->setProperty(property.constData(), second));
        QCOMPARE(changes.size(), 2);
        QCOMPARE(widget->property(property.constData()), second);
        // A signal that carries the value carries the new one.
        if (!changes.last().isEmpty())
            QCOMPARE(changes.last().at(0), second);
    }

    // Changes the user makes reach the change signals too.
    void userChangesReachTheChangeSignals()
    {
        using namespace orvanta::widgets::controls;
        InfoTextField text;
        QSignalSpy textChanges(&text, &InfoTextField::textChanged);
        // QTest hands the key events straight to the line edit, so the field need not be shown.
        // Two keys give two changes, "a" and then "ab", and the last one carries the full text.
        QTest::keyClicks(text.getTextField(), "ab");
        QCOMPARE(textChanges.size(), 2);
        QCOMPARE(textChanges.last().at(0).toString(), QStringLiteral("ab"));

        InfoCheckBoxField check(QStringLiteral("Use proxy"));
        QSignalSpy selections(&check, &InfoCheckBoxField::selectedChanged);
        // One click takes the box from unchecked to checked, hence one signal carrying true.
        check.getCheckBox()->click();
        QCOMPARE(selections.size(), 1);
        QCOMPARE(selections.last().at(0).toBool(), true);

        InfoTextArea area;
        QSignalSpy areaChanges(&area, &InfoTextArea::textChanged);
        QTest::keyClicks(area.getTextArea(), "xy");
        QCOMPARE(areaChanges.size(), 2);
        QCOMPARE(area.getText(), QStringLiteral("xy"));
    }

    // A text area's formatter refuses what it calls invalid; the text and the
    // cursor stay as they were.
    void textAreaFormatterRefusesInvalidText()
    {
        using namespace orvanta::widgets::controls;
        InfoTextArea area;
        // The validator matches the pattern against the whole text. With "12x" no further typing
        // can lead to a match, so the answer is Invalid rather than Intermediate; the star lets an
        // empty text pass.
        QRegularExpressionValidator digits(QRegularExpression(QStringLiteral("[0-9]*")));
        area.setTextFormatter(&digits);
        QSignalSpy changes(&area, &InfoTextArea::textChanged);
        // Traced by key: "1", "12", then "x" is refused, then "123". That makes three signals, not
        // four, and the cursor ends at 3; had the refusal moved it, the "3" could have landed
        // elsewhere.
        QTest::keyClicks(area.getTextArea(), "12x3");
        QCOMPARE(area.getText(), QStringLiteral("123"));
        QCOMPARE(area.getTextArea()->textCursor().position(), 3);
        QCOMPARE(changes.size(), 3);
        // A null formatter lifts the restriction, so the same "x" now goes in at the cursor.
        area.setTextFormatter(nullptr);
        QTest::keyClicks(area.getTextArea(), "x");
        QCOMPARE(area.getText(), QStringLiteral("123x"));
    }

    // The handler accessors: the one a click runs is the one last set.
    void actionHandlersFollowTheirSetters()
    {
        using namespace orvanta::widgets::controls;
        InfoButton button(QStringLiteral("Export"));
        // A reference to the button's own function object, not a copy, which is why it is empty
        // now and shows the handlers set later. It is valid as long as the button lives.
        const std::function<void()>& held = button.getOnClickAction();
        QVERIFY(!held);
        QSignalSpy handlerChanges(&button, &InfoButton::onActionChanged);
        int first = 0;
        int second = 0;
        button.setOnAction([&first] { ++first; });
        button.getButton()->click();
        button.setOnAction([&second] { ++second; });
        QVERIFY(held);
        // Calls the second handler directly and the click then runs it again, so second ends at 2.
        // The first handler ran on the one click before it was replaced and stays at 1.
        held();
        button.getButton()->click();
        QCOMPARE(first, 1);
        QCOMPARE(second, 2);
        // Two handlers were set, so two signals; running a handler adds none.
        QCOMPARE(handlerChanges.size(), 2);

        FileChooserTextField chooser;
        // Bound while no handler is set; the check after setOnAction shows that the reference
        // follows the chooser.
        const std::function<void()>& browse = chooser.onActionProperty();
        int browsed = 0;
        QSignalSpy browseChanges(&chooser, &FileChooserTextField::onActionChanged);
        chooser.setOnAction([&browsed] { ++browsed; });
        QVERIFY(browse);
        chooser.getSelectFileBtn()->click();
        QCOMPARE(browsed, 1);
        QCOMPARE(browseChanges.size(), 1);
    }

    // A spinner made with its parent only takes the whole range of its width.
    void defaultSpinnersTakeTheirWholeRange()
    {
        orvanta::widgets::controls::InfoIntegerSpinner ints;
        // Zero lies inside the default range, so the value does not fall back to min.
        QCOMPARE(ints.getSpinner()->getValue(), std::optional<qint64>(0));
        QCOMPARE(ints.getMin(), std::numeric_limits<int>::min());
        QCOMPARE(ints.getMax(), std::numeric_limits<int>::max());
        QVERIFY(!ints.isNullable());
        // Bounds beyond 32 bits are held to them.
        ints.getSpinner()->setMax(std::numeric_limits<qint64>::max());
        // The bound asked for was the largest 64-bit number; what remains is 2147483647.
        QCOMPARE(ints.getMax(), std::numeric_limits<int>::max());
        orvanta::widgets::controls::InfoLongSpinner longs;
        QCOMPARE(longs.getMax(), std::numeric_limits<qint64>::max());
        QCOMPARE(longs.getMin(), std::numeric_limits<qint64>::min());
    }
};

// Creates the QApplication before the test object, which widgets require. The moc include after it
// is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(InfoFieldsInViewFilesTest)
#include "tst_InfoFieldsInViewFiles.moc"
